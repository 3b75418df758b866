#pragma once
#include <string>

#include "economy/cosmetics/Cosmetics.h"
#include "engine/core/Component.h"
#include "engine/resources/TypeRegistry.h"
#include "foundation/singleton/SceneSingleton.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Water {

// One cell of the skin browser: the skin id and its picture as the game dresses it.
class CosmeticBrowserItem : public Engine::Component {
public:
    Engine::UI::Text* label = nullptr;
    Engine::UI::Image* picture = nullptr;  // pencil sprite, glass sprite, water drop or ink
    Engine::UI::Image* face = nullptr;     // glasses: the full-glass face

    static void Describe(Engine::TypeBuilder& t);
    void Show(Cosmetics::Type kind, const CosmeticItem& item);
};

// The developer's view of the scene "CosmeticBrowser": every skin of the catalogue, kind by kind in
// catalogue order, hidden and limited ones included.
class CosmeticBrowserController : public Dorvel::SceneSingleton<CosmeticBrowserController> {
public:
    static constexpr const char* kSceneName = "CosmeticBrowser";

    Engine::GameObject* contentPencil = nullptr;
    Engine::GameObject* contentGlass = nullptr;
    Engine::GameObject* contentWater = nullptr;
    Engine::GameObject* contentInk = nullptr;
    // Template paths of the cells of each kind.
    std::string itemPencil, itemGlass, itemWater, itemInk;
    Engine::UI::Button* buttonHome = nullptr;

    static void Describe(Engine::TypeBuilder& t);
    void Awake() override;
    void Start() override;
    void Update() override;

    void Home();

private:
    void Fill(Cosmetics::Type kind, Engine::GameObject* content, const std::string& path);
    bool closing_ = false;
};

}  // namespace Water
