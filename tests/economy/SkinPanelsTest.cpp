/*
 * Drives the skin screen as a player would: it boots to the home screen, opens the screen by its
 * button, taps tiles and goes back. Between the taps it steps the game until a condition holds,
 * since scene loads, fades and videos take a varying number of frames. Results are read from the
 * tiles, the wallet, Cosmetics and the recorded service events. Tunables and grants that affect
 * the layout are set after the home screen is up and before the skin screen is opened.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "economy/cosmetics/Cosmetics.h"
#include "economy/screens/CosmeticBrowserController.h"
#include "economy/screens/CosmeticController.h"
#include "economy/screens/CosmeticMenuBadge.h"
#include "economy/screens/CosmeticTile.h"
#include "economy/wallet/Wallet.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/services/ServiceRecord.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"
#include "foundation/ui/widgets/TabGroup.h"
#include "shell/AppController.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

using namespace ShellTesting;
using Water::CosmeticController;
using Water::CosmeticMenuBadge;
using Water::CosmeticTile;
using Water::Cosmetics;
using Type = Water::Cosmetics::Type;

// The scene being loaded is not enough: the fade has to be idle too before a test goes on to use
// the screen. The instance is checked first, so this can be polled while the screen is still
// loading.
bool ScreenShown() {
    return CosmeticController::Instance() && FadeIdle() && Engine::SceneManager::IsSceneLoaded(CosmeticController::kSceneName);
}

bool ScreenClosed() { return !Engine::SceneManager::IsSceneLoaded(CosmeticController::kSceneName) && FadeIdle(); }

// The home screen after a first win, with short videos that are watched to the end.
struct SkinRun : HomeAfterFirstWin {
    SkinRun() : HomeAfterFirstWin("skinpanels") {
        Testing::GameHarness::Options o = HomeRun(folder.string());
        o.settings["adOutcome"] = "watch";
        o.settings["adLoadDelay"] = "0.1";
        o.settings["adDuration"] = "0.2";
        // The old harness is destroyed before the new one is made. Assigning directly would build
        // the second game on the same folder while the first was still alive.
        harness.reset();
        harness = std::make_unique<Testing::GameHarness>(o);
    }
    // A failed assertion here leaves just this helper, not the calling test. Tests therefore wrap
    // Home, Open and Close in ASSERT_NO_FATAL_FAILURE.
    void Home() { ASSERT_TRUE(StepUntil(game(), HomeShown, 600)); }
    // Needs the home screen to be up, because it taps a button of the main controller's instance.
    void Open() {
        Click(game(), Water::MainController::Instance()->buttonCosmetic->gameObject());
        ASSERT_TRUE(StepUntil(game(), ScreenShown, 200));
    }
    // Waits in two stages, first for the skin scene to unload and then for the home screen to be
    // ready, so that whatever home refreshes on return is in place before the test checks it.
    void Close() {
        PressBack(game());
        ASSERT_TRUE(StepUntil(game(), ScreenClosed, 200));
        ASSERT_TRUE(StepUntil(game(), HomeShown, 200));
    }
    // The wallet is changed by amounts, so the difference to the wanted balance is added; it is
    // negative when the player has more. Going from 2000 to 500 adds -1500.
    void SetCoins(std::int64_t coins) { Water::Wallet::AddCoins(coins - Water::Wallet::Coins(), "test"); }
};

// Badges can be active in more than one scene, so the one on the home screen is picked by its
// scene, Main. Gives null when there is none.
CosmeticMenuBadge* HomeBadge() {
    for (CosmeticMenuBadge* badge : CosmeticMenuBadge::activeBadges())
        if (badge->gameObject()->scene() && badge->gameObject()->scene()->name() == "Main") return badge;
    return nullptr;
}

// Both parts must be visible; a background without its text counts as not shown.
bool BadgeShown(CosmeticMenuBadge* badge) { return badge->background->enabled() && badge->text->gameObject()->activeSelf(); }

// Keeps the order of the record, which the tests rely on when they take the first or second entry.
std::vector<Engine::ServiceRecord::Entry> Recorded(const std::string& event) {
    std::vector<Engine::ServiceRecord::Entry> out;
    for (auto& e : Engine::ServiceRecord::ReadAll())
        if (e.event == event) out.push_back(e);
    return out;
}

// An absent key reads as an empty text, so comparing with an expected value fails cleanly instead
// of crashing.
std::string Parameter(const Engine::ServiceRecord::Entry& e, const std::string& key) {
    for (const auto& [k, v] : e.parameters)
        if (k == key) return v;
    return {};
}

// Looks at direct children and skips those without a tile, so headings or nested sub-panels do not
// count. Hidden tiles are included. A set drops the order, as these tests care about which skins
// are there and not where.
std::set<std::string> IdsUnder(Engine::GameObject* container) {
    std::set<std::string> ids;
    Engine::Transform* t = container->transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (auto* tile = t->GetChild(i)->gameObject()->GetComponent<CosmeticTile>()) ids.insert(tile->id);
    return ids;
}

CosmeticTile* TileOf(const std::vector<CosmeticTile*>& tiles, const std::string& id) {
    for (CosmeticTile* tile : tiles)
        if (tile->id == id) return tile;
    return nullptr;
}

// With the menu over the level, every reward skin of a page sits in the sub-panel of the reward that
// hands it out, behind the reward lock; the page keeps the rest. A reward tile is bought when the coins
// suffice and does nothing (no shop) when they do not.
TEST(SkinPanels, RewardSkinsSitInTheirSubPanelsAndCanStillBeBought) {
    SkinRun run;
    ASSERT_NO_FATAL_FAILURE(run.Home());
    // Has to be forced before the screen opens, so that the screen sorts its reward skins into the
    // sub-panels from the start.
    Dorvel::RemoteVars::ForceSet("HomeScreen", std::int32_t{1});
    ASSERT_NO_FATAL_FAILURE(run.Open());
    auto* screen = CosmeticController::Instance();

    // Pairs each sub-panel with its item container and the exact ids expected in it. The sets are
    // compared whole, so a missing tile and an extra one both fail; a new reward skin has to be
    // added here.
    struct Case {
        Engine::GameObject *panel, *items;
        std::set<std::string> ids;
    } cases[] = {
        {screen->panelGlassDaily, screen->panelGlassDailyItems, {"glass-33", "glass-34", "glass-42", "glass-43"}},
        {screen->panelGlassBonusLevel, screen->panelGlassBonusLevelItems,
         {"glass-32", "glass-35", "glass-38", "glass-39", "glass-40", "glass-41"}},
        {screen->panelGlassChest, screen->panelGlassChestItems, {"glass-36", "glass-37"}},
        {screen->panelPencilBonusLevel, screen->panelPencilBonusLevelItems,
         {"pencil-32", "pencil-35", "pencil-37", "pencil-38", "pencil-39", "pencil-40", "pencil-41"}},
        {screen->panelWaterChest, screen->panelWaterChestItems, {"water-36"}},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.panel, nullptr);
        EXPECT_TRUE(c.panel->activeSelf());
        EXPECT_EQ(IdsUnder(c.items), c.ids);
    }
    // The other half of the rule: no skin left directly on the glass page carries a reward flag,
    // so no tile is in both places.
    for (const std::string& id : IdsUnder(screen->panelGlass)) {
        const auto& glass = Cosmetics::GetGlass(id);
        EXPECT_FALSE(glass.isDailyReward || glass.isBonusLevelReward || glass.isChestReward) << id;
    }

    // The list of glass tiles also holds the ones sitting in sub-panels. A reward tile shows
    // panelLocked2 and keeps panelLocked off, which tells its lock from the normal one.
    CosmeticTile* tile = TileOf(screen->glassItems, "glass-33");
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->panelLocked2->activeSelf());
    EXPECT_FALSE(tile->panelLocked->activeSelf());

    int shopRequests = 0;
    // The shop hook is static and captures a local here, so the original is kept and put back.
    // Between the two assignments there are no fatal assertions, as an early return would leave
    // the hook pointing at a dead local.
    auto original = CosmeticTile::openShop;
    CosmeticTile::openShop = [&] { ++shopRequests; };
    std::int32_t price = Cosmetics::GetGlass("glass-33").GetPrice();
    // One coin short is the closest failing case. The tap must take no coins, grant nothing and,
    // unlike what might be expected of a shop screen, open no shop.
    run.SetCoins(price - 1);
    tile->OnClick();
    run.game().Step();
    EXPECT_EQ(shopRequests, 0);
    EXPECT_EQ(Water::Wallet::Coins(), price - 1);
    EXPECT_FALSE(Cosmetics::HasItem(Type::Glass, "glass-33"));

    // The exact price is enough, so the comparison includes equality and the balance ends at 0.
    run.SetCoins(price);
    tile->OnClick();
    run.game().Step();
    CosmeticTile::openShop = original;
    EXPECT_EQ(Water::Wallet::Coins(), 0);
    EXPECT_EQ(Cosmetics::GetUsedGlass().id, "glass-33");
    EXPECT_EQ(tile->state(), CosmeticTile::State::Equipped);
    // Buying changes the tile's state but not its parent, so the tile is not moved to the page
    // while the player looks at it.
    EXPECT_EQ(tile->transform()->parent(), screen->panelGlassDailyItems->transform()) << "it stays in its sub-panel";
}

// With the old home screen the sub-panels are hidden; a reward skin the player owns shows on its page.
TEST(SkinPanels, OldHomeScreenHidesTheSubPanelsAndKeepsOwnedRewardSkinsOnThePage) {
    SkinRun run;
    ASSERT_NO_FATAL_FAILURE(run.Home());
    // Granted before the screen opens, because ownership decides here whether a reward skin gets a
    // tile.
    Cosmetics::UnlockItem(Type::Glass, "glass-36", "", false);
    ASSERT_NO_FATAL_FAILURE(run.Open());
    auto* screen = CosmeticController::Instance();
    for (Engine::GameObject* panel : {screen->panelGlassDaily, screen->panelGlassBonusLevel, screen->panelGlassChest,
                                      screen->panelWaterDaily, screen->panelPencilChest}) {
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->activeSelf());
    }
    // glass-36 and glass-37 are both chest rewards and differ here only in ownership, so the page
    // must hold the first and not the second. The chest container stays empty, which shows the
    // owned tile went to the page instead of a hidden panel.
    std::set<std::string> page = IdsUnder(screen->panelGlass);
    EXPECT_TRUE(page.count("glass-36"));
    EXPECT_FALSE(page.count("glass-37")) << "an unowned reward skin has no tile";
    EXPECT_TRUE(IdsUnder(screen->panelGlassChestItems).empty());
}

// The Skins button's badge shows while new skins wait, clears when the screen opens and stays clear
// after it closes; a skin granted later lights it again when the home screen comes back.
TEST(SkinPanels, MenuBadgeShowsForNewSkinsAndClearsWhenTheScreenOpens) {
    SkinRun run;
    ASSERT_NO_FATAL_FAILURE(run.Home());
    // The pointer is reused through the whole test, as the Main scene stays loaded beneath the
    // skin screen.
    CosmeticMenuBadge* badge = HomeBadge();
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(BadgeShown(badge)) << "a new player has nothing new";

    Cosmetics::UnlockItem(Type::Pencil, "pencil-02", "", true);
    // Runs the home screen's start sequence again to stand for a return to home, after which the
    // badge must reflect the skin granted above.
    Water::MainController::Instance()->StartEnumerator();
    ASSERT_TRUE(StepUntil(run.game(), HomeShown, 200));
    EXPECT_TRUE(BadgeShown(badge));

    ASSERT_NO_FATAL_FAILURE(run.Open());
    // Opening clears both the stored state and the visible widget. Checking the widget again after
    // closing makes sure the return to home does not light it from old data.
    EXPECT_FALSE(Cosmetics::IsMenuBadgeEnabled());
    EXPECT_FALSE(BadgeShown(badge));
    ASSERT_NO_FATAL_FAILURE(run.Close());
    EXPECT_FALSE(BadgeShown(badge));
}

// Opening the screen reports the shop entered once; a purchase and a video unlock each log one unlock
// event with the catalogue price (0 for the video), also when the tunable charged another price.
TEST(SkinPanels, ShopEnteredAndUnlockEventsAreRecordedOnce) {
    SkinRun run;
    ASSERT_NO_FATAL_FAILURE(run.Home());
    ASSERT_NO_FATAL_FAILURE(run.Open());
    auto entered = Recorded("shopEntered");
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].service, "publisherAnalytics");
    EXPECT_EQ(Parameter(entered[0], "name"), "Cosmetics");

    auto* screen = CosmeticController::Instance();
    CosmeticTile* glass = TileOf(screen->glassItems, "glass-02");
    ASSERT_NE(glass, nullptr);
    // A tunable price well away from the catalogue's 5000 separates the two values: the wallet
    // pays 1234 and keeps 766, while the unlock event below must still report 5000.
    Dorvel::RemoteVars::ForceSet<int>("cosmetic_glass", "glass02", 1234);
    run.SetCoins(2000);
    glass->OnClick();
    run.game().Step(2);
    EXPECT_EQ(Water::Wallet::Coins(), 2000 - 1234);

    // A video needs time to load, so the tap waits until one is available; otherwise the ink could
    // not be unlocked this way.
    ASSERT_TRUE(StepUntil(run.game(), [] { return Water::AppController::IsRewardedAdAvailable(); }, 300));
    CosmeticTile* ink = TileOf(screen->inkItems, "ink-royal-blue");
    ASSERT_NE(ink, nullptr);
    ASSERT_EQ(ink->state(), CosmeticTile::State::Locked);
    // The ink's tab is opened before the tap, since the glass page was in use until now.
    screen->tabGroup->OpenTab(3);
    run.game().Step();
    ink->OnClick();
    // The grant arrives after the video has been watched, hence the long wait. The 30 further
    // frames give the equip and any repeated event time to happen before the counts are checked.
    ASSERT_TRUE(StepUntil(run.game(), [] { return Cosmetics::HasItem(Type::Ink, "ink-royal-blue"); }, 600));
    run.game().Step(30);
    EXPECT_EQ(Cosmetics::GetUsedInk().id, "ink-royal-blue");

    auto unlocks = Recorded("player.unlockCosmetic");
    // Exactly two events, in the order of the actions: the purchase and then the video. A grant
    // logged twice would show up as a third entry.
    ASSERT_EQ(unlocks.size(), 2u);
    EXPECT_EQ(Parameter(unlocks[0], "cosmeticName"), "glass02");
    EXPECT_EQ(Parameter(unlocks[0], "cosmeticType"), "glass");
    EXPECT_EQ(Parameter(unlocks[0], "cosmeticSpendCoin"), "5000");
    EXPECT_EQ(Parameter(unlocks[1], "cosmeticName"), "inkroyalblue");
    EXPECT_EQ(Parameter(unlocks[1], "cosmeticType"), "ink");
    EXPECT_EQ(Parameter(unlocks[1], "cosmeticSpendCoin"), "0");
    // Counted again at the end, because purchases and the video's return to the screen must not
    // report the shop as entered a second time.
    EXPECT_EQ(Recorded("shopEntered").size(), 1u);
}

// The browser lists every catalogue skin kind by kind in catalogue order, hidden ones included, and
// Home takes it away, leaving the screen under it.
TEST(SkinPanels, BrowserListsTheWholeCatalogueAndHomeClosesIt) {
    SkinRun run;
    ASSERT_NO_FATAL_FAILURE(run.Home());
    // Loaded on top of the running game, so Main stays loaded and can be checked after the browser
    // has gone.
    Engine::SceneManager::LoadScene(Water::CosmeticBrowserController::kSceneName, Engine::LoadSceneMode::Additive);
    run.game().Step(3);
    auto* browser = Water::CosmeticBrowserController::Instance();
    ASSERT_NE(browser, nullptr);
    // Reads the labels in child order, skipping children that are no browser items. The label
    // shows the plain skin id, so it can be compared with the catalogue directly.
    auto labels = [](Engine::GameObject* content) {
        std::vector<std::string> out;
        Engine::Transform* t = content->transform();
        for (int i = 0; i < t->childCount(); ++i)
            if (auto* cell = t->GetChild(i)->gameObject()->GetComponent<Water::CosmeticBrowserItem>())
                out.push_back(cell->label->text());
        return out;
    };
    // Generic, because it has to accept the lists of all four kinds.
    auto ids = [](const auto& all) {
        std::vector<std::string> out;
        for (const auto& item : all) out.push_back(item.id);
        return out;
    };
    // Whole vectors are compared, so order, number and ids must all match. No visibility filter is
    // applied to the catalogue side, which means a browser that hid limited or reward skins would
    // fail.
    EXPECT_EQ(labels(browser->contentPencil), ids(Cosmetics::allPencils()));
    EXPECT_EQ(labels(browser->contentGlass), ids(Cosmetics::allGlasses()));
    EXPECT_EQ(labels(browser->contentWater), ids(Cosmetics::allWaters()));
    EXPECT_EQ(labels(browser->contentInk), ids(Cosmetics::allInks()));

    Click(run.game(), browser->buttonHome->gameObject());
    ASSERT_TRUE(StepUntil(run.game(), [] { return !Engine::SceneManager::IsSceneLoaded("CosmeticBrowser"); }, 60));
    EXPECT_TRUE(Engine::SceneManager::IsSceneLoaded("Main"));
}

}  // namespace
