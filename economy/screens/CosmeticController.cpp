#include "economy/screens/CosmeticController.h"

#include <algorithm>

#include "economy/screens/CosmeticTile.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/resources/Template.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/PanelFade.h"
#include "foundation/ui/widgets/TabGroup.h"
#include "monetisation/portals/TavuController.h"

namespace Water {

namespace {

template <typename T>
std::vector<std::string> SortIds(const std::vector<T>& all, const std::string& defaultId) {
    std::vector<const T*> items;
    for (const auto& item : all) items.push_back(&item);
    auto key = [&](const T* item) -> long long {
        if (item->id == defaultId) return 1000000;
        if (item->isRewardedVideo) return 999999;
        return item->price;
    };
    std::stable_sort(items.begin(), items.end(), [&](const T* a, const T* b) { return key(a) > key(b); });
    std::vector<std::string> ids;
    for (const T* item : items) ids.push_back(item->id);
    return ids;
}

}  // namespace

std::vector<std::string> CosmeticController::SortedIds(Cosmetics::Type kind) {
    switch (kind) {
        case Cosmetics::Type::Water: return SortIds(Cosmetics::allWaters(), "water-01");
        case Cosmetics::Type::Glass: return SortIds(Cosmetics::allGlasses(), "glass-01");
        case Cosmetics::Type::Pencil: return SortIds(Cosmetics::allPencils(), "pencil-01");
        case Cosmetics::Type::Ink: return SortIds(Cosmetics::allInks(), "ink-01");
    }
    return {};
}

void CosmeticController::Describe(Engine::TypeBuilder& t) {
    t.Field("tabGroup", &CosmeticController::tabGroup)
        .Field("panelWater", &CosmeticController::panelWater)
        .Field("panelGlass", &CosmeticController::panelGlass)
        .Field("panelPencil", &CosmeticController::panelPencil)
        .Field("panelInk", &CosmeticController::panelInk)
        .Field("tabWaterBadge", &CosmeticController::tabWaterBadge)
        .Field("tabGlassBadge", &CosmeticController::tabGlassBadge)
        .Field("tabPencilBadge", &CosmeticController::tabPencilBadge)
        .Field("tabInkBadge", &CosmeticController::tabInkBadge)
        .Field("buttonBack", &CosmeticController::buttonBack)
        .Field("waterTemplate", &CosmeticController::waterTemplate)
        .Field("glassTemplate", &CosmeticController::glassTemplate)
        .Field("pencilTemplate", &CosmeticController::pencilTemplate)
        .Field("inkTemplate", &CosmeticController::inkTemplate);
}

void CosmeticController::Awake() {
    SceneSingleton::Awake();
    if (buttonBack) buttonBack->onClick.AddListener(this, [this] { Back(); });
}

void CosmeticController::Build(Cosmetics::Type kind, Engine::GameObject* page, const std::string& path,
                               std::vector<CosmeticTile*>& list) {
    if (!page || path.empty()) return;
    for (const std::string& skinId : SortedIds(kind)) {
        const CosmeticItem* item = Cosmetics::Find(kind, skinId);
        if (!item || !item->IsVisible()) continue;
        Engine::GameObject* object = Engine::Templates::Instantiate(path, page->transform());
        if (!object) return;
        auto* tile = object->GetComponent<CosmeticTile>();
        if (!tile) continue;
        tile->Init(skinId);
        object->SetActive(true);
        tile->onClick.AddListener(this, [this] { ResetStates(); });
        tile->onDurationEnded.AddListener(this, [this] { ResetStates(); });
        list.push_back(tile);
    }
}

void CosmeticController::Start() {
    PanelFade::Hide();
    Build(Cosmetics::Type::Water, panelWater, waterTemplate, waterItems);
    Build(Cosmetics::Type::Glass, panelGlass, glassTemplate, glassItems);
    Build(Cosmetics::Type::Pencil, panelPencil, pencilTemplate, pencilItems);
    Build(Cosmetics::Type::Ink, panelInk, inkTemplate, inkItems);
    if (tabGroup) {
        tabGroup->onTabChanged.AddListener(this, [this](int index) { tabGroup_onTabChanged(index); });
        if (Cosmetics::IsTabBadgeEnabled(Cosmetics::Type::Ink)) tabGroup->OpenTab(3);
    }
    RefreshTabBadges();
    Cosmetics::RemoveMenuBadge();
}

void CosmeticController::Update() {
    if (Engine::Input::GetKeyUp(Engine::KeyCode::Escape)) Back();
}

void CosmeticController::ResetStates() {
    for (auto* list : {&waterItems, &glassItems, &pencilItems, &inkItems})
        for (CosmeticTile* tile : *list) tile->Init(tile->id);
    if (tabGroup) tabGroup_onTabChanged(tabGroup->activeTab);
    RefreshTabBadges();
    if (updateObjects) updateObjects();
}

void CosmeticController::tabGroup_onTabChanged(int tabIndex) {
    static constexpr Cosmetics::Type kTabs[] = {Cosmetics::Type::Pencil, Cosmetics::Type::Glass, Cosmetics::Type::Water,
                                                Cosmetics::Type::Ink};
    if (tabIndex >= 0 && tabIndex < 4) Cosmetics::RemoveTabBadge(kTabs[tabIndex]);
    RefreshTabBadges();
}

void CosmeticController::RefreshTabBadges() {
    auto show = [](Engine::GameObject* badge, Cosmetics::Type kind) {
        if (badge) badge->SetActive(Cosmetics::IsTabBadgeEnabled(kind));
    };
    show(tabWaterBadge, Cosmetics::Type::Water);
    show(tabGlassBadge, Cosmetics::Type::Glass);
    show(tabPencilBadge, Cosmetics::Type::Pencil);
    show(tabInkBadge, Cosmetics::Type::Ink);
}

void CosmeticController::Back() {
    if (closing_) return;
    closing_ = true;
    PanelFade::ShowBlockingInput([] {
        PanelFade::Hide();
        Engine::SceneManager::UnloadSceneAsync(kSceneName);
        if (updateObjects) updateObjects();
        Cosmetics::RemoveMenuBadge();
        if (isFromGame) {
            Qel::TavuController::GameplayStart();
            isFromGame = false;
        }
    });
}

}  // namespace Water
