/*
 * Builds the skin screen and keeps its tiles, tab badges and menu badge up to date. Start first
 * sets the reward panels' visibility, because Build reads it to decide where a tile goes, then
 * fills one page per kind and hooks up the tabs. A click or an ended duration on a tile leads to
 * ResetStates, which sets up the tiles again and reports the change through updateObjects. Back
 * leaves through a fade, whose callback unloads the scene and hands control back to the game if it
 * came from there.
 */
#include "economy/screens/CosmeticController.h"

#include <algorithm>

#include "economy/screens/CosmeticMenuBadge.h"
#include "economy/screens/CosmeticTile.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/resources/Template.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/PanelFade.h"
#include "foundation/ui/widgets/TabGroup.h"
#include "foundation/ui/ScreenStack.h"
#include "monetisation/analytics/PublisherAnalytics.h"
#include "monetisation/portals/TavuController.h"

namespace Water {

namespace {

template <typename T>
std::vector<std::string> SortIds(const std::vector<T>& all, const std::string& defaultId) {
    // Pointers are sorted instead of items, which avoids copying the skins and leaves the
    // catalogue's own order alone.
    std::vector<const T*> items;
    for (const auto& item : all) items.push_back(&item);
    // The highest key comes first. Prices 300 and 500, a video skin and the default skin give
    // 1000000, 999999, 500, 300. This holds only while prices stay below 999999. The default id is
    // tested first, so a default skin that is also a video skin still leads.
    auto key = [&](const T* item) -> long long {
        if (item->id == defaultId) return 1000000;
        if (item->isRewardedVideo) return 999999;
        return item->price;
    };
    // Stable, so skins with equal keys, such as all the video skins, keep their catalogue order.
    std::stable_sort(items.begin(), items.end(), [&](const T* a, const T* b) { return key(a) > key(b); });
    std::vector<std::string> ids;
    for (const T* item : items) ids.push_back(item->id);
    return ids;
}

}  // namespace

// The default ids are fixed here and must match the catalogue. If one is not found there, no skin
// gets the top key and the page starts with the video skins.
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
        .Field("panelWaterDaily", &CosmeticController::panelWaterDaily)
        .Field("panelWaterDailyItems", &CosmeticController::panelWaterDailyItems)
        .Field("panelWaterBonusLevel", &CosmeticController::panelWaterBonusLevel)
        .Field("panelWaterBonusLevelItems", &CosmeticController::panelWaterBonusLevelItems)
        .Field("panelWaterChest", &CosmeticController::panelWaterChest)
        .Field("panelWaterChestItems", &CosmeticController::panelWaterChestItems)
        .Field("panelGlassDaily", &CosmeticController::panelGlassDaily)
        .Field("panelGlassDailyItems", &CosmeticController::panelGlassDailyItems)
        .Field("panelGlassBonusLevel", &CosmeticController::panelGlassBonusLevel)
        .Field("panelGlassBonusLevelItems", &CosmeticController::panelGlassBonusLevelItems)
        .Field("panelGlassChest", &CosmeticController::panelGlassChest)
        .Field("panelGlassChestItems", &CosmeticController::panelGlassChestItems)
        .Field("panelPencilDaily", &CosmeticController::panelPencilDaily)
        .Field("panelPencilDailyItems", &CosmeticController::panelPencilDailyItems)
        .Field("panelPencilBonusLevel", &CosmeticController::panelPencilBonusLevel)
        .Field("panelPencilBonusLevelItems", &CosmeticController::panelPencilBonusLevelItems)
        .Field("panelPencilChest", &CosmeticController::panelPencilChest)
        .Field("panelPencilChestItems", &CosmeticController::panelPencilChestItems)
        .Field("panelInkDaily", &CosmeticController::panelInkDaily)
        .Field("panelInkDailyItems", &CosmeticController::panelInkDailyItems)
        .Field("panelInkBonusLevel", &CosmeticController::panelInkBonusLevel)
        .Field("panelInkBonusLevelItems", &CosmeticController::panelInkBonusLevelItems)
        .Field("panelInkChest", &CosmeticController::panelInkChest)
        .Field("panelInkChestItems", &CosmeticController::panelInkChestItems)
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
    // This override replaces the base Awake, which therefore runs only through this call.
    SceneSingleton::Awake();
    if (buttonBack) buttonBack->onClick.AddListener(this, [this] { Back(); });
}

CosmeticController::RewardPanels CosmeticController::Rewards(Cosmetics::Type kind) const {
    switch (kind) {
        case Cosmetics::Type::Water:
            return {panelWaterDaily, panelWaterDailyItems, panelWaterBonusLevel, panelWaterBonusLevelItems, panelWaterChest,
                    panelWaterChestItems};
        case Cosmetics::Type::Glass:
            return {panelGlassDaily, panelGlassDailyItems, panelGlassBonusLevel, panelGlassBonusLevelItems, panelGlassChest,
                    panelGlassChestItems};
        case Cosmetics::Type::Pencil:
            return {panelPencilDaily, panelPencilDailyItems, panelPencilBonusLevel, panelPencilBonusLevelItems,
                    panelPencilChest, panelPencilChestItems};
        case Cosmetics::Type::Ink:
            return {panelInkDaily, panelInkDailyItems, panelInkBonusLevel, panelInkBonusLevelItems, panelInkChest,
                    panelInkChestItems};
    }
    // A kind without a case above gets six null pointers, which ShowRewardPanels and Build both
    // skip.
    return {};
}

void CosmeticController::ShowRewardPanels(bool shown) {
    for (auto kind : {Cosmetics::Type::Water, Cosmetics::Type::Glass, Cosmetics::Type::Pencil, Cosmetics::Type::Ink}) {
        RewardPanels panels = Rewards(kind);
        for (Engine::GameObject* panel : {panels.daily, panels.bonusLevel, panels.chest})
            if (panel) panel->SetActive(shown);
    }
}

// Call it after ShowRewardPanels, since the parent of a reward tile depends on which panels are
// switched on. It appends to the list without clearing it, so a second call for the same kind
// would add the tiles twice.
void CosmeticController::Build(Cosmetics::Type kind, Engine::GameObject* page, const std::string& path,
                               std::vector<CosmeticTile*>& list) {
    if (!page || path.empty()) return;
    RewardPanels rewards = Rewards(kind);
    // A reward panel can take tiles only if it and its container both exist and the panel itself
    // is switched on.
    auto active = [](Engine::GameObject* panel, Engine::GameObject* items) { return panel && items && panel->activeSelf(); };
    for (const std::string& skinId : SortedIds(kind)) {
        const CosmeticItem* item = Cosmetics::Find(kind, skinId);
        // SortedIds returns hidden skins too; this is where they drop out.
        if (!item || !item->IsVisible()) continue;
        Engine::GameObject* object = Engine::Templates::Instantiate(path, page->transform());
        // A path that yields no object is not tried again for the remaining skins of the page.
        if (!object) return;
        auto* tile = object->GetComponent<CosmeticTile>();
        if (!tile) continue;
        tile->Init(skinId);
        object->SetActive(true);
        tile->onClick.AddListener(this, [this] { ResetStates(); });
        tile->onDurationEnded.AddListener(this, [this] { ResetStates(); });
        // The tile stays in its kind's list even when it moves to a reward panel below, so
        // ResetStates reaches it there as well.
        list.push_back(tile);
        // A reward skin sits in the sub-panel of the reward that hands it out, while that one shows.
        Engine::GameObject* home = nullptr;
        // The first match wins, and each test includes the panel's state. A skin that is both a
        // daily and a chest reward goes under daily when both panels show, under chest when only
        // that one does, and stays directly on the page when neither does.
        if (item->isDailyReward && active(rewards.daily, rewards.dailyItems)) home = rewards.dailyItems;
        else if (item->isBonusLevelReward && active(rewards.bonusLevel, rewards.bonusLevelItems)) home = rewards.bonusLevelItems;
        else if (item->isChestReward && active(rewards.chest, rewards.chestItems)) home = rewards.chestItems;
        if (home) object->transform()->SetParent(home->transform(), false);
    }
}

void CosmeticController::Start() {
    PanelFade::Hide();
    ShowRewardPanels(CosmeticItem::IsNewMenuActive());
    Build(Cosmetics::Type::Water, panelWater, waterTemplate, waterItems);
    Build(Cosmetics::Type::Glass, panelGlass, glassTemplate, glassItems);
    Build(Cosmetics::Type::Pencil, panelPencil, pencilTemplate, pencilItems);
    Build(Cosmetics::Type::Ink, panelInk, inkTemplate, inkItems);
    Qel::PublisherAnalytics::ShopEntered("Cosmetics");
    if (tabGroup) {
        tabGroup->onTabChanged.AddListener(this, [this](int index) { tabGroup_onTabChanged(index); });
        // Index 3 is the ink tab, as in kTabs. The listener is added before this call so that a
        // tab change raised by OpenTab is heard.
        if (Cosmetics::IsTabBadgeEnabled(Cosmetics::Type::Ink)) tabGroup->OpenTab(3);
    }
    // Needed here as well, because without a tab group or a tab change the handler that also
    // refreshes the badges does not run.
    RefreshTabBadges();
    // Cleared before the refresh, so that the refresh already works from the new state.
    Cosmetics::RemoveMenuBadge();
    CosmeticMenuBadge::RefreshBadges();
}

void CosmeticController::Update() {
    // The shop opened over the skins takes the back key first.
    if (Engine::Input::GetKeyUp(Engine::KeyCode::Escape) && ScreenStack::IsFront(gameObject())) Back();
}

void CosmeticController::ResetStates() {
    // Each tile is set up again in place with the id it already has. Nothing is re-sorted, rebuilt
    // or moved to another panel.
    for (auto* list : {&waterItems, &glassItems, &pencilItems, &inkItems})
        for (CosmeticTile* tile : *list) tile->Init(tile->id);
    // Treats the open tab as if it had just been chosen, so a badge that came on for the page in
    // view is cleared at once.
    if (tabGroup) tabGroup_onTabChanged(tabGroup->activeTab);
    RefreshTabBadges();
    CosmeticMenuBadge::RefreshBadges();
    if (updateObjects) updateObjects();
}

void CosmeticController::tabGroup_onTabChanged(int tabIndex) {
    // Tab order, which differs from the order in which Start builds the pages: tab 0 is pencil and
    // tab 2 is water. A change to the order of the tabs has to be made here too, or the wrong
    // badge is cleared.
    static constexpr Cosmetics::Type kTabs[] = {Cosmetics::Type::Pencil, Cosmetics::Type::Glass, Cosmetics::Type::Water,
                                                Cosmetics::Type::Ink};
    // An index outside 0 to 3 clears no badge but still reaches the refresh below.
    if (tabIndex >= 0 && tabIndex < 4) Cosmetics::RemoveTabBadge(kTabs[tabIndex]);
    RefreshTabBadges();
}

// Badge objects change only when this runs, so code that clears a tab badge has to call it
// afterwards. A badge object that is not set is skipped.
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
    // A Back that another fade swallowed must not leave the screen unable to close.
    closing_ = PanelFade::ShowBlockingInput([] {
        // The callback captures nothing and uses only static members, so it does not depend on
        // this controller still existing when the fade calls it.
        PanelFade::Hide();
        Engine::SceneManager::UnloadSceneAsync(kSceneName);
        if (updateObjects) updateObjects();
        Cosmetics::RemoveMenuBadge();
        CosmeticMenuBadge::RefreshBadges();
        // The flag is static and outlives the scene. Resetting it keeps a later visit from
        // elsewhere from reporting a gameplay start when it closes.
        if (isFromGame) {
            Qel::TavuController::GameplayStart();
            isFromGame = false;
        }
    });
}

}  // namespace Water
