/*
 * Drives the hub of challenge rungs through real clicks and keys: buying a rung, being short of
 * coins, leaving the hub, and winning a rung for its reward. Each test calls Open first, which
 * starts a game, shapes the save and waits until the hub is ready. From there the tests read both
 * the tiles on screen and the stored state in ChallengeStore and the wallet, which have to agree.
 * The last test enters through the second tab instead and plays a level from there.
 */
#include <gtest/gtest.h>

#include "economy/wallet/Wallet.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/ui/PopupAlert.h"
#include "foundation/ui/widgets/TabGroup.h"
#include "modes/boss/ChallengeFlowView.h"
#include "puzzle/level/LevelController.h"
#include "rewards/challenges/ChallengeStore.h"
#include "rewards/challenges/ChallengesController.h"
#include "rewards/challenges/ChallengesItem.h"
#include "rewards/offers/RewardedVideo.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/HiddenFromBuild.h"

namespace {

using namespace ShellTesting;
using Water::Rewards::ChallengesController;
using Water::Rewards::ChallengesItem;
using Water::Rewards::ChallengeStore;
using State = ChallengeStore::State;

// Waits for the tiles as well as the hub itself, because Tile indexes the list without a bounds
// check.
bool HubShown() {
    auto* hub = ChallengesController::Instance();
    return hub && hub->tiles().size() >= 12 && FadeIdle();
}

// The home screen over a save with main levels 5, 10 and 15 won and the given coins.
class ChallengesHub : public ::testing::Test {
protected:
    // Leaves the hub open and idle, or records a failure if a screen doesn't come in time. The
    // wins are written before the hub opens; with them tile 3 can be bought and tile 4 is still
    // locked.
    void Open(std::int64_t coins) {
        home = std::make_unique<HomeAfterFirstWin>("hub");
        Testing::GameHarness& game = home->game();
        ASSERT_TRUE(StepUntil(game, HomeShown, 900));
        auto& progress = Water::LevelDirectory::Instance()->progress();
        for (int m : {5, 10, 15}) progress.CompleteLevel(m, 2, 1.0f);
        // The wallet is set by difference: holding 120 and asked for 300 it gets 180, and asked
        // for 0 it gets -120.
        Water::Wallet::AddCoins(coins - Water::Wallet::Coins(), "test");
        Click(game, Water::MainController::Instance()->buttonChallenges->gameObject());
        ASSERT_TRUE(StepUntil(game, HubShown, 600));
    }
    void TearDown() override {
        // The hook is static and would outlive the harness, so it is cleared before the game goes.
        Water::Rewards::RewardedVideo::show = nullptr;
        home.reset();
    }
    // Tiles count from 1, so Tile(3) is index 2. The hub must be open, and the pointer is good
    // only as long as that hub is.
    ChallengesItem* Tile(int n) { return ChallengesController::Instance()->tiles()[static_cast<std::size_t>(n - 1)]; }
    Testing::GameHarness& game() { return home->game(); }

    std::unique_ptr<HomeAfterFirstWin> home;
};

// Tile 3 asks 300: with 300 coins a click buys it (0 left, playable); the badge goes with the click.
TEST_F(ChallengesHub, BuyingARungWithExactlyItsPrice) {
    Open(300);
    ChallengesItem* tile = Tile(3);
    EXPECT_EQ(tile->CurrentState, State::Unlocked);
    EXPECT_TRUE(tile->panelUnlocked->activeSelf());
    EXPECT_EQ(tile->priceText->text(), "300");
    EXPECT_EQ(Tile(4)->CurrentState, State::Locked);
    EXPECT_EQ(ChallengesController::Instance()->tiles().size(), 12u) << "13 to 18 wait for the second part";
    EXPECT_TRUE(ChallengesController::Instance()->challengePanelProgress->activeSelf());
    Click(game(), tile->gameObject());
    EXPECT_EQ(Water::Wallet::Coins(), 0);
    EXPECT_EQ(tile->CurrentState, State::Playable);
    EXPECT_TRUE(tile->panelPlayable->activeSelf());
    // The reward is 150 times the rung's number: 3 * 150 = 450, against a price of 300.
    EXPECT_EQ(tile->panelPlayableRewardText->text(), "450");
    EXPECT_TRUE(ChallengeStore::IsChallengeLevelPlayable(3));
    EXPECT_FALSE(ChallengeStore::IsChallengeLevelBadgeEnabled(3));
}

// With 299 coins against a price of 300 the tile shows its no-coins panel, yet its state stays
// Unlocked: being able to pay changes the panel, not the state.
TEST_F(ChallengesHub, OneCoinShortBuysNothing) {
    Open(299);
    ChallengesItem* tile = Tile(3);
    EXPECT_TRUE(tile->panelNoCoins->activeSelf());
    Click(game(), tile->gameObject());
    EXPECT_EQ(Water::Wallet::Coins(), 299);
    EXPECT_EQ(tile->CurrentState, State::Unlocked);
    EXPECT_FALSE(ChallengeStore::IsChallengeLevelPlayable(3));
}

// Back returns home; Escape closes only the top screen (a message box over the hub goes first).
TEST_F(ChallengesHub, BackAndEscapeReturnHome) {
    Open(0);
    ChallengesController::Instance()->PlayVovudeGlass();  // locked: nothing opens
    EXPECT_FALSE(Water::PopupAlert::IsVisible());
    Testing::HideFromBuild({}, {"flip"});
    Water::MainController::Instance()->PlayChallengeVovudeGlass();  // not in this build: says so
    game().Step(2);
    ASSERT_TRUE(Water::PopupAlert::IsVisible());
    PressBack(game());
    // Nothing is expected to happen, so there is no condition to wait for; the 30 frames give the
    // hub time to close if it had taken the key.
    game().Step(30);
    EXPECT_TRUE(ChallengesController::Instance()) << "Escape leaves the hub under a message box";
    auto boxes = Engine::FindObjectsOfType<Water::PopupAlert>();
    ASSERT_EQ(boxes.size(), 1u);
    Click(game(), boxes[0]->buttons[0]->gameObject());
    ASSERT_TRUE(StepUntil(game(), [] { return !Water::PopupAlert::IsVisible() && HubShown(); }, 120));
    PressBack(game());
    ASSERT_TRUE(StepUntil(game(), [] { return !ChallengesController::Instance() && HomeShown(); }, 600));

    Click(game(), Water::MainController::Instance()->buttonChallenges->gameObject());
    ASSERT_TRUE(StepUntil(game(), HubShown, 600));
    Click(game(), ChallengesController::Instance()->buttonHome->gameObject());
    ASSERT_TRUE(StepUntil(game(), [] { return !ChallengesController::Instance() && HomeShown(); }, 600));
}

// A bought rung plays with 3 lives; a win and Continue pay 150 n once and lead back to the hub.
TEST_F(ChallengesHub, AWonRungPaysOnContinueAndReturnsToTheHub) {
    Open(300);
    Click(game(), Tile(1)->gameObject());  // buy
    ASSERT_EQ(Tile(1)->CurrentState, State::Playable);
    // Read after the purchase, so the 150 checked at the end is measured without the price paid.
    const std::int64_t coins = Water::Wallet::Coins();
    Click(game(), Tile(1)->gameObject());  // play
    ASSERT_TRUE(StepUntil(game(), LevelReady, 600));
    EXPECT_EQ(Water::GameController::selectedGameClass(), "challenge");
    EXPECT_TRUE(ChallengeStore::IsChallengeLevelFailed(1)) << "an attempt marks the rung until it is won";
    // The cast yields null if the level runs with another kind of view, which the next check
    // catches before the hearts are read.
    auto* view = dynamic_cast<Water::Flows::Views::ChallengeFlowView*>(Water::GameController::Instance()->view());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->heartsShown(), 3);

    // The level's win as its rules report it (levelcheck proves the rung is won by its answer).
    Water::LevelController::Instance()->onCompleted.Invoke();
    view = dynamic_cast<Water::Flows::Views::ChallengeFlowView*>(Water::GameController::Instance()->view());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(StepUntil(game(), [&] { return view->panelResult->activeInHierarchy() && FadeIdle(); }, 60 * 6))
        << view->panelResult->activeInHierarchy() << FadeIdle() << view->isOutOfLives();
    EXPECT_EQ(ChallengeStore::GetChallengeLevelState(1), State::Completed);
    Click(game(), view->buttonContinue->gameObject());
    // Retry and a second Continue come before the wait for the hub, while the level is still on
    // its way out. Rung 1 must add 150 in all, not 300.
    view->ButtonRetry_OnClick();
    Click(game(), view->buttonContinue->gameObject());  // a second press pays nothing more
    ASSERT_TRUE(StepUntil(game(), HubShown, 60 * 8));
    EXPECT_EQ(Water::Wallet::Coins(), coins + 150);
    EXPECT_FALSE(Engine::SceneManager::IsSceneLoaded("Game"));
    EXPECT_EQ(Tile(1)->CurrentState, State::Completed);
}

}  // namespace

namespace {

// Part 1 of Zed'u Zizor plays from the hub's tab; the level's Home and the back key return to that tab.
TEST_F(ChallengesHub, ZeduZizorPartOnePlaysAndReturnsToItsTab) {
    // The first pass leaves by the Home button, the second by the back key, each in a game of its
    // own.
    for (bool back : {false, true}) {
        // Static, so it can be set before any hub exists; Open then brings the hub up on the tab
        // whose play button has to be active below.
        ChallengesController::tabTarget = 1;
        Open(0);
        auto* hub = ChallengesController::Instance();
        ASSERT_TRUE(hub->buttonZeduZizorPart1 && hub->buttonZeduZizorPart1->gameObject()->activeInHierarchy());
        Click(game(), hub->buttonZeduZizorPart1->gameObject());
        ASSERT_TRUE(StepUntil(game(), LevelReady, 600));
        EXPECT_EQ(Water::GameController::selectedGameClass(), "dont_drop");
        EXPECT_EQ(Water::GameController::Instance()->CurrentLevel(), 1);
        EXPECT_FALSE(ChallengesController::Instance());
        if (back) PressBack(game());
        else ASSERT_TRUE(game().Tap("ButtonHome"));
        ASSERT_TRUE(StepUntil(game(), [] {
            // Looked up afresh in each poll, as the hub that started the level is gone by now.
            auto* h = ChallengesController::Instance();
            return h && HubShown() && h->tabGroup && h->tabGroup->activeTab == 1 && !Water::GameController::Instance();
        }, 600)) << back;
        // Ends this game before the next pass. Without it, Open would build the new game while the
        // old one still lived, since assigning to the pointer destroys the old object only after
        // the new one is made.
        home.reset();
    }
}

}  // namespace
