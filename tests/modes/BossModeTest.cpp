/*
 * Plays the boss level through its own screen and checks how lives, the revive offer, the reported
 * attempts and the coins follow from losses and wins. Each game test boots the level, drives it
 * with losses, button clicks or a replayed answer, and steps frames until the awaited state
 * appears. The lives are reached through static calls and outlast a single loss, while a reload
 * replaces the game controller, so tests wait for the old one to go before they look at the new
 * level. The roulette test needs no running game and checks a plain index table.
 */
#include <gtest/gtest.h>

#include "economy/wallet/Wallet.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/core/SceneManager.h"
#include "foundation/remote/RemoteVars.h"
#include "modes/boss/BossFlow.h"
#include "modes/boss/BossFlowView.h"
#include "monetisation/analytics/PublisherAnalytics.h"
#include "puzzle/level/LevelDirectory.h"
#include "puzzle/level/LevelReplay.h"
#include "shell/MainController.h"
#include "tests/modes/LivesModeSupport.h"

namespace {

using Water::Flows::BossFlow;
using Water::Flows::Views::BossFlowView;

class BossMode : public LivesTesting::LivesRun {
protected:
    // Looks the view up on each call, so no test keeps a pointer to a view across a reload.
    BossFlowView* boss() { return view<BossFlowView>(); }
    // Returns the attempt numbers in the order they were sent. Both the event and the mission name
    // must match, so failures reported for other modes are left out, and a missing or repeated
    // loss shows up as a gap or a duplicate.
    std::vector<std::int64_t> FailedAttempts() {
        std::vector<std::int64_t> out;
        for (const auto& sent : Qel::PublisherAnalytics::sent())
            if (sent.event == "missionFailed" && sent.name == "Boss") out.push_back(sent.data["attempt"].get<std::int64_t>());
        return out;
    }
};

// With the defaults: two lives, the second loss offers the revive; its video gives a full row of three;
// three more losses end in game over, whose button goes home. Every loss counts one attempt.
TEST_F(BossMode, LivesReviveOnceThenGameOverWithAWayHome) {
    Boot("boss", 1);
    ASSERT_NE(boss(), nullptr);
    EXPECT_EQ(boss()->heartSlots().size(), 2u);
    EXPECT_EQ(boss()->heartsShown(), 2);

    LoseOnce<BossFlowView>();
    EXPECT_FALSE(boss()->isOutOfLives());
    EXPECT_EQ(boss()->heartsShown(), 1);
    LoseOnce<BossFlowView>();
    ASSERT_TRUE(boss()->isOutOfLives());
    EXPECT_TRUE(boss()->panelRetryRV->activeInHierarchy()) << "the revive offer";
    EXPECT_EQ(boss()->panelRetryRVText->text(), "Get 3 more tries!");
    EXPECT_FALSE(boss()->panelTimer->activeInHierarchy());
    EXPECT_FALSE(boss()->panelGameOver->activeInHierarchy());

    ASSERT_TRUE(StepUntil([&] { return boss()->panelRetryRVGiveUp->activeInHierarchy(); }, 120)) << "give up shows after a while";
    // The weak reference empties when the current controller is destroyed. Waiting for that as
    // well as for Ready() keeps the test from accepting the old level, which is still up just
    // after the click.
    Engine::WeakRef<Water::GameController> offer(Water::GameController::Instance());
    Click(boss()->buttonRetryRVWatch->gameObject());
    ASSERT_TRUE(StepUntil([&] { return !offer && Ready(); }, 600)) << "the paid video reloads the level";
    EXPECT_EQ(videos.back(), "retry");
    EXPECT_EQ(boss()->heartSlots().size(), 3u);
    EXPECT_EQ(boss()->heartsShown(), 3) << "3 of 3 hearts after the video";

    // Three losses use up the refilled row, 3 to 0. With the two before the video that makes five
    // losses in all, which the attempt list below relies on.
    for (int i = 0; i < 3; ++i) LoseOnce<BossFlowView>();
    ASSERT_TRUE(boss()->isOutOfLives());
    EXPECT_TRUE(boss()->panelGameOver->activeInHierarchy()) << "no second revive";
    EXPECT_FALSE(boss()->panelRetryRV->activeInHierarchy());
    // Attempts 1 to 5, each failure counted once, the revive's reload adding none.
    EXPECT_EQ(FailedAttempts(), (std::vector<std::int64_t>{1, 2, 3, 4, 5}));

    Click(boss()->buttonGameOverHome->gameObject());
    // Leaving takes several frames: the level's controller must be gone, the main controller
    // present and past its start, and the fade over. Checking the scene earlier could still find
    // "Game" loaded.
    ASSERT_TRUE(StepUntil([] { return !Water::GameController::Instance() && LivesRun::Ready() == false &&
                                      Water::MainController::Instance() && !Water::MainController::Instance()->isStarting() &&
                                      !Water::PanelFade::isFading(); },
                          600));
    EXPECT_FALSE(Engine::SceneManager::IsSceneLoaded("Game")) << "game over leads home";
}

// "BossLevel_FreeRetry" 0: one life, and the first loss offers the revive.
TEST_F(BossMode, NoFreeRetryMeansTheFirstLossOffersTheRevive) {
    Boot("boss", 1);
    // The value is forced after the boot, when lives were already dealt from the defaults, so
    // ResetLives must follow for the new setting to count.
    Dorvel::RemoteVars::ForceSet("BossLevel_FreeRetry", std::int32_t{0});
    BossFlowView::ResetLives();
    EXPECT_EQ(BossFlow::lives().life, 1);
    LoseOnce<BossFlowView>();
    EXPECT_TRUE(boss()->isOutOfLives());
    EXPECT_TRUE(boss()->panelRetryRV->activeInHierarchy());
}

// The HUD retry spends the last life into the revive offer, then does nothing.
TEST_F(BossMode, TheHudRetryOnTheLastLifeOpensTheOfferAndThenDoesNothing) {
    Boot("boss", 1);
    // One loss takes the default two lives to one, so the click below spends the last.
    LoseOnce<BossFlowView>();
    ASSERT_EQ(BossFlow::lives().life, 1);
    Click(boss()->buttonRetry->gameObject());
    EXPECT_TRUE(boss()->isOutOfLives());
    EXPECT_TRUE(boss()->panelRetryRV->activeInHierarchy());
    EXPECT_EQ(BossFlow::lives().life, 0);
    // The handlers are called directly, so they run even though the offer is up. Both must leave
    // the count at 0 and not go on to the game over panel.
    boss()->ButtonRetry_OnClick();
    boss()->Retry();  // a late time-out under the panel
    EXPECT_EQ(BossFlow::lives().life, 0) << "no life is spent twice";
    EXPECT_FALSE(boss()->panelGameOver->activeInHierarchy());
}

// A win, then "no thanks": 250 coins, the main level's stars untouched, back to the current main level.
TEST_F(BossMode, AWinWithNoThanksPaysTheRewardAndReturnsToTheMainLevel) {
    Boot("boss", 1);
    auto& progress = Water::LevelDirectory::Instance()->progress();
    // The current level and the coins are read before the replay, since the checks at the end
    // compare against the state before the win.
    const std::int64_t current = progress.CurrentLevel();
    const std::int64_t coins = Water::Wallet::Coins();
    Water::LevelReplay::Options replay;
    replay.gameClass = "boss";
    replay.tutorialHints = false;
    // The answer is replayed from the text of main level 52 but under the "boss" class. That is
    // why the star checks below look at both main level 52 and boss level 1.
    auto won = Water::LevelReplay::Run([&] { game->Step(); }, *Engine::Resources::LoadText("Levels/main/level_52"), replay);
    ASSERT_TRUE(won.won) << won.why;
    ASSERT_NE(boss(), nullptr);
    ASSERT_TRUE(StepUntil([&] { return boss()->panelResultNoThanks->activeInHierarchy(); }, 60 * 6));
    // The expected text is built from the view's own multiplier, so the test does not depend on
    // where the roulette stands.
    EXPECT_EQ(boss()->panelResultGetText->text(), "GET x" + std::to_string(boss()->currentMultiplier));
    Click(boss()->panelResultNoThanks);
    // The controller can be null while levels are swapped, so it is tested before its class is
    // read. The class check tells the main level from the boss level that was just won.
    ASSERT_TRUE(StepUntil([&] {
        auto* g = Water::GameController::Instance();
        return g && g->CurrentGameClass() == "main" && Ready();
    }, 60 * 8));
    // Declining leaves the reward unmultiplied: a wallet of 1000 coins would end at 1250, whatever
    // the roulette showed.
    EXPECT_EQ(Water::Wallet::Coins(), coins + 250);
    EXPECT_EQ(Water::GameController::selectedLevel(), current);
    EXPECT_EQ(progress.GetLevelStars(52), 0) << "a boss win records no stars";
    EXPECT_EQ(progress.GetLevelStars("boss", 1), 0);
}

TEST(BossRoulette, MultipliersByIndex) {
    // The multipliers rise to 4 at the middle index 2 and fall again on the other side. Indexes -1
    // and 5 lie just outside the five fields and give 1, so an index out of range leaves a reward
    // as it is.
    const std::pair<int, int> table[] = {{-1, 1}, {0, 2}, {1, 3}, {2, 4}, {3, 3}, {4, 2}, {5, 1}};
    for (auto [index, multiplier] : table) EXPECT_EQ(BossFlowView::MultiplierOf(index), multiplier) << index;
}

}  // namespace
