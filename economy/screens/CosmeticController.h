#pragma once
#include <functional>
#include <string>
#include <vector>

#include "economy/cosmetics/Cosmetics.h"
#include "engine/resources/TypeRegistry.h"
#include "foundation/singleton/SceneSingleton.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
}
}  // namespace Engine
namespace Dorvel {
class TabGroup;
}

namespace Water {

class CosmeticTile;

// The skin screen of the scene "Cosmetic": one page per skin kind (tabs pencil, glass, water, ink) with
// a tile for every visible skin, the default skin first, then the video skins, then the dearest down.
class CosmeticController : public Dorvel::SceneSingleton<CosmeticController> {
public:
    static constexpr const char* kSceneName = "Cosmetic";
    static inline bool isFromGame = false;
    // Filled by the shell: re-applies the equipped skins to the home objects and the level.
    static inline std::function<void()> updateObjects;

    Dorvel::TabGroup* tabGroup = nullptr;
    Engine::GameObject* panelWater = nullptr;
    Engine::GameObject* panelGlass = nullptr;
    Engine::GameObject* panelPencil = nullptr;
    Engine::GameObject* panelInk = nullptr;
    Engine::GameObject* tabWaterBadge = nullptr;
    Engine::GameObject* tabGlassBadge = nullptr;
    Engine::GameObject* tabPencilBadge = nullptr;
    Engine::GameObject* tabInkBadge = nullptr;
    Engine::UI::Button* buttonBack = nullptr;
    // Template paths of the four tiles.
    std::string waterTemplate, glassTemplate, pencilTemplate, inkTemplate;

    std::vector<CosmeticTile*> waterItems, glassItems, pencilItems, inkItems;

    // The ids of a kind in the order of its page (all skins, visible or not).
    static std::vector<std::string> SortedIds(Cosmetics::Type kind);

    static void Describe(Engine::TypeBuilder& t);
    void Awake() override;
    void Start() override;
    void Update() override;

    void Back();
    void ResetStates();
    void tabGroup_onTabChanged(int tabIndex);
    void RefreshTabBadges();

private:
    void Build(Cosmetics::Type kind, Engine::GameObject* page, const std::string& path, std::vector<CosmeticTile*>& list);
    bool closing_ = false;
};

}  // namespace Water
