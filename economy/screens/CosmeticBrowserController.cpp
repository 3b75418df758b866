/*
 * Fills a scene with one cell per skin, straight from the four catalogue lists and without a
 * visibility check, then waits for the home button or the escape key. Start runs Fill once per
 * kind; Fill makes each cell from that kind's template, and the cell dresses itself from the item.
 * Both ways out end in Home, which acts only once.
 */
#include "economy/screens/CosmeticBrowserController.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/resources/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ui/PanelFade.h"
#include "foundation/ui/ScreenStack.h"

namespace Water {

void CosmeticBrowserItem::Describe(Engine::TypeBuilder& t) {
    t.Field("label", &CosmeticBrowserItem::label)
        .Field("picture", &CosmeticBrowserItem::picture)
        .Field("face", &CosmeticBrowserItem::face);
}

// The kind must match the item's real type, because each case downcasts with static_cast and
// nothing checks it. Fill keeps this true by choosing the list and passing the kind from the same
// value.
void CosmeticBrowserItem::Show(Cosmetics::Type kind, const CosmeticItem& item) {
    if (label) label->SetText(item.id);
    if (!picture) return;
    switch (kind) {
        case Cosmetics::Type::Pencil:
            picture->SetSprite(static_cast<const CosmeticPencil&>(item).LoadSprite());
            break;
        case Cosmetics::Type::Glass: {
            const auto& glass = static_cast<const CosmeticGlass&>(item);
            picture->SetSprite(glass.LoadGlassSprite());
            picture->SetColor(glass.color);
            if (face) face->SetSprite(glass.LoadFaceJolvySprite());
            break;
        }
        // Water and ink keep the sprite the cell came with and change only its colour, while glass
        // above sets both.
        case Cosmetics::Type::Water: picture->SetColor(static_cast<const CosmeticWater&>(item).color); break;
        case Cosmetics::Type::Ink: picture->SetColor(static_cast<const CosmeticInk&>(item).color); break;
    }
}

void CosmeticBrowserController::Describe(Engine::TypeBuilder& t) {
    t.Field("contentPencil", &CosmeticBrowserController::contentPencil)
        .Field("contentGlass", &CosmeticBrowserController::contentGlass)
        .Field("contentWater", &CosmeticBrowserController::contentWater)
        .Field("contentInk", &CosmeticBrowserController::contentInk)
        .Field("itemPencil", &CosmeticBrowserController::itemPencil)
        .Field("itemGlass", &CosmeticBrowserController::itemGlass)
        .Field("itemWater", &CosmeticBrowserController::itemWater)
        .Field("itemInk", &CosmeticBrowserController::itemInk)
        .Field("buttonHome", &CosmeticBrowserController::buttonHome);
}

void CosmeticBrowserController::Awake() {
    SceneSingleton::Awake();
    if (buttonHome) buttonHome->onClick.AddListener(this, [this] { Home(); });
}

// A kind without a container or a template path is skipped, so the other kinds still fill.
void CosmeticBrowserController::Fill(Cosmetics::Type kind, Engine::GameObject* content, const std::string& path) {
    if (!content || path.empty()) return;
    // Gives false only when the template yields no object. The loops then stop, since every
    // further skin of the kind would use the same path. A copy without the cell component still
    // counts as made, but is not dressed.
    auto add = [&](const CosmeticItem& item) {
        Engine::GameObject* object = Engine::Templates::Instantiate(path, content->transform());
        if (!object) return false;
        object->SetActive(true);
        if (auto* cell = object->GetComponent<CosmeticBrowserItem>()) cell->Show(kind, item);
        return true;
    };
    switch (kind) {
        case Cosmetics::Type::Pencil:
            for (const auto& item : Cosmetics::allPencils())
                if (!add(item)) return;
            break;
        case Cosmetics::Type::Glass:
            for (const auto& item : Cosmetics::allGlasses())
                if (!add(item)) return;
            break;
        case Cosmetics::Type::Water:
            for (const auto& item : Cosmetics::allWaters())
                if (!add(item)) return;
            break;
        case Cosmetics::Type::Ink:
            for (const auto& item : Cosmetics::allInks())
                if (!add(item)) return;
            break;
    }
}

void CosmeticBrowserController::Start() {
    PanelFade::Hide();
    Fill(Cosmetics::Type::Pencil, contentPencil, itemPencil);
    Fill(Cosmetics::Type::Glass, contentGlass, itemGlass);
    Fill(Cosmetics::Type::Water, contentWater, itemWater);
    Fill(Cosmetics::Type::Ink, contentInk, itemInk);
}

void CosmeticBrowserController::Update() {
    // Acts on the key's release, and only while this object is at the front of the screen stack,
    // so a screen above it can use the key for itself.
    if (Engine::Input::GetKeyUp(Engine::KeyCode::Escape) && ScreenStack::IsFront(gameObject())) Home();
}

void CosmeticBrowserController::Home() {
    if (closing_) return;
    // Stays set for good: the unload is asynchronous, so the button or the key could call Home
    // again before the scene is gone.
    closing_ = true;
    // Opened over the game it leaves what lies under it; started on its own (--scene) there is nothing
    // under it, so the run ends rather than leave an empty window.
    if (Engine::SceneManager::sceneCount() > 1)
        Engine::SceneManager::UnloadSceneAsync(kSceneName);
    else
        Engine::Application::Quit();
}

}  // namespace Water
