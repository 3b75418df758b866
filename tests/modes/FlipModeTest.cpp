#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "economy/wallet/Wallet.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/prefs/SaveFile.h"
#include "modes/flip/FlipFlow.h"
#include "modes/flip/FlipFlowView.h"
#include "monetisation/analytics/PublisherAnalytics.h"
#include "puzzle/level/LevelDirectory.h"
#include "puzzle/level/ReplayAnswer.h"
#include "puzzle/water/Glass.h"
#include "tests/modes/LivesModeSupport.h"

namespace {

namespace fs = std::filesystem;
using Water::Flows::FlipFlow;
using Water::Flows::Views::FlipFlowView;

class FlipMode : public LivesTesting::LivesRun {
protected:
    void SetUp() override {
        FlipFlow::reviveScore = 0;
        FlipFlow::CoinGained = 0;
        Qel::PublisherAnalytics::ResetRun();
    }
    FlipFlowView* screen() { return view<FlipFlowView>(); }
    FlipFlow* rules() {
        auto* level = Water::LevelController::Instance();
        return level ? dynamic_cast<FlipFlow*>(level->flow()) : nullptr;
    }
    // The shipped swipe, made once the glass rests; waits until the glass rests again or is lost.
    void Swipe() {
        ASSERT_TRUE(StepUntil([&] { return rules() && rules()->IsResting() && !rules()->glass()->IsExcited(); }, 360));
        game->Step(30);  // the water in the glass settles too
        Engine::WeakRef<Water::GameController> attempt(Water::GameController::Instance());
        Water::ReplayContext c{[this] { game->Step(); }, [attempt] { return bool(attempt); }, Water::LevelController::Instance(), 24};
        Water::ReplayPointer::Drag(c, {0, -2}, {0.25f, 1.45f}, 6);
        game->Step(30);
        ASSERT_TRUE(StepUntil([&] { return !rules() || rules()->isLosing() || (rules()->IsResting() && !rules()->glass()->IsExcited()); },
                              360));
    }
    int Stars() { return Water::LevelDirectory::Instance()->progress().GetLevelStars("flip", 1); }
    int Sent(const std::string& event) {
        int n = 0;
        for (const auto& s : Qel::PublisherAnalytics::sent())
            if (s.event == event && s.data.contains("missionName") && s.data["missionName"] == "Vovude Glass") ++n;
        return n;
    }
    bool RevivePanelUp() { return screen() && screen()->panelRevive->activeInHierarchy() && !Water::PanelFade::isFading(); }
};

// Each landed swipe scores a point, pays 2 coins for it and is stored as the best at once; the glass
// starts full and lidded and there is no simulation clock.
TEST_F(FlipMode, ALandedSwipeScoresPaysAndIsStoredAtOnce) {
    Boot("flip", 1);
    ASSERT_TRUE(screen() && rules() && rules()->glass());
    EXPECT_TRUE(rules()->lid());
    EXPECT_FLOAT_EQ(rules()->glass()->Volume(), 1.0f);
    EXPECT_TRUE(Water::GameController::Instance()->isTimerDisabled());
    EXPECT_EQ(Sent("missionStarted"), 1);
    const std::int64_t coins = Water::Wallet::Coins();

    Swipe();
    ASSERT_EQ(rules()->score().Value(), 1);
    EXPECT_EQ(Water::Wallet::Coins(), coins + 2);
    EXPECT_EQ(screen()->scoreText->text(), "1");
    EXPECT_EQ(screen()->bestScoreText->text(), "1");
    EXPECT_EQ(Stars(), 1);
    EXPECT_FALSE(screen()->tutorial->activeInHierarchy());
    Swipe();
    ASSERT_EQ(rules()->score().Value(), 2);
    EXPECT_EQ(Water::Wallet::Coins(), coins + 4);
    EXPECT_EQ(FlipFlow::CoinGained, 4);
    EXPECT_EQ(Stars(), 2);
}

// A loss with no points starts a new run at once (the run's completed event, no revive panel).
TEST_F(FlipMode, ALossWithoutPointsStartsANewRun) {
    Boot("flip", 1);
    Engine::WeakRef<Water::GameController> first(Water::GameController::Instance());
    rules()->Lose();
    ASSERT_TRUE(StepUntil([&] { return !first && Ready() && rules(); }, 600));
    EXPECT_EQ(Sent("missionCompleted"), 1);
    EXPECT_EQ(Sent("missionStarted"), 2);
    EXPECT_FALSE(screen()->panelRevive->activeInHierarchy());
}

// With points a loss offers the revive; its video reloads the level with the score kept and no new
// started event.
TEST_F(FlipMode, ARevivedRunKeepsItsScore) {
    Boot("flip", 1);
    Swipe();
    ASSERT_EQ(rules()->score().Value(), 1);
    rules()->Lose();
    ASSERT_TRUE(StepUntil([&] { return RevivePanelUp(); }, 300));
    Engine::WeakRef<Water::GameController> lost(Water::GameController::Instance());
    Click(screen()->buttonRevive->gameObject());
    ASSERT_TRUE(StepUntil([&] { return !lost && Ready() && rules(); }, 600));
    EXPECT_EQ(videos.back(), "revive");
    EXPECT_EQ(rules()->score().Value(), 1);
    EXPECT_EQ(screen()->scoreText->text(), "1");
    EXPECT_EQ(Sent("missionStarted"), 1);
    EXPECT_EQ(Sent("missionCompleted"), 0);
    // The mode's speed limit holds across the reload and goes with the mode.
    EXPECT_FLOAT_EQ(Engine::Physics2D::maxTranslationPerStep(), FlipFlow::kMaxTranslationPerStep);
    screen()->Home();
    ASSERT_TRUE(StepUntil([] { return !Water::GameController::Instance() && !Water::PanelFade::isFading(); }, 600));
    EXPECT_FLOAT_EQ(Engine::Physics2D::maxTranslationPerStep(), 2.0f);
}

// The best score is on disk once reached: a process killed at the revive panel keeps it, and a later,
// lower run given up keeps it too.
TEST_F(FlipMode, TheBestSurvivesAKillAtTheRevivePanelAndALowerRun) {
    const fs::path folder = fs::temp_directory_path() / ("waterline-flipbest-" + std::to_string(getpid()));
    fs::remove_all(folder);
    auto boot = [&] {
        Testing::GameHarness::Options o = Testing::GameHarness::WithoutDrawing();
        o.play = "flip";
        o.playLevel = 1;
        o.dataDir = folder.string();
        o.settings["adMediationInitDelay"] = "0.1";
        game = std::make_unique<Testing::GameHarness>(o);
        return StepUntil([] { return Ready(); }, 600);
    };
    ASSERT_TRUE(boot());
    Swipe();
    Swipe();
    ASSERT_EQ(rules()->score().Value(), 2);
    rules()->Lose();
    ASSERT_TRUE(StepUntil([&] { return RevivePanelUp(); }, 300));
    game->Step();
    Dorvel::SaveFile::Flush();
    // No Close(): the harness goes without pause, focus loss or quit, as a killed process would.
    game.reset();

    ASSERT_TRUE(boot());
    EXPECT_EQ(Stars(), 2);
    EXPECT_EQ(screen()->bestScoreText->text(), "2");
    Swipe();
    ASSERT_EQ(rules()->score().Value(), 1);
    rules()->Lose();
    ASSERT_TRUE(StepUntil([&] { return RevivePanelUp(); }, 300));
    Engine::WeakRef<Water::GameController> lost(Water::GameController::Instance());
    Click(screen()->buttonSkipRevive->gameObject());
    ASSERT_TRUE(StepUntil([&] { return !lost && Ready() && rules(); }, 600));
    EXPECT_EQ(Stars(), 2) << "a lower run given up keeps the best";
    EXPECT_EQ(rules()->score().Value(), 0);
    game.reset();
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::remove(fs::path(folder.string() + ".prefs.json"), ec);
}

}  // namespace
