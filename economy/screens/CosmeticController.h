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
    // Reward sub-panels of each page (daily reward, bonus levels, chest), each with its item container;
    // shown only with the menu over the level, which hands those rewards out.
    Engine::GameObject* panelWaterDaily = nullptr;
    Engine::GameObject* panelWaterDailyItems = nullptr;
    Engine::GameObject* panelWaterBonusLevel = nullptr;
    Engine::GameObject* panelWaterBonusLevelItems = nullptr;
    Engine::GameObject* panelWaterChest = nullptr;
    Engine::GameObject* panelWaterChestItems = nullptr;
    Engine::GameObject* panelGlassDaily = nullptr;
    Engine::GameObject* panelGlassDailyItems = nullptr;
    Engine::GameObject* panelGlassBonusLevel = nullptr;
    Engine::GameObject* panelGlassBonusLevelItems = nullptr;
    Engine::GameObject* panelGlassChest = nullptr;
    Engine::GameObject* panelGlassChestItems = nullptr;
    Engine::GameObject* panelPencilDaily = nullptr;
    Engine::GameObject* panelPencilDailyItems = nullptr;
    Engine::GameObject* panelPencilBonusLevel = nullptr;
    Engine::GameObject* panelPencilBonusLevelItems = nullptr;
    Engine::GameObject* panelPencilChest = nullptr;
    Engine::GameObject* panelPencilChestItems = nullptr;
    Engine::GameObject* panelInkDaily = nullptr;
    Engine::GameObject* panelInkDailyItems = nullptr;
    Engine::GameObject* panelInkBonusLevel = nullptr;
    Engine::GameObject* panelInkBonusLevelItems = nullptr;
    Engine::GameObject* panelInkChest = nullptr;
    Engine::GameObject* panelInkChestItems = nullptr;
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
    // One page's reward sub-panels and their item containers.
    struct RewardPanels {
        Engine::GameObject *daily, *dailyItems, *bonusLevel, *bonusLevelItems, *chest, *chestItems;
    };
    RewardPanels Rewards(Cosmetics::Type kind) const;
    void ShowRewardPanels(bool shown);
    void Build(Cosmetics::Type kind, Engine::GameObject* page, const std::string& path, std::vector<CosmeticTile*>& list);
    bool closing_ = false;
};

}  // namespace Water
