#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "puzzle/drawing/DrawController.h"
#include "puzzle/level/GameClassRegistry.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/LevelNavigation.h"
#include "tests/support/GameHarness.h"

namespace {

using Water::GameController;
using Water::LevelController;

// The level session of the real game, main level 5 (no tutorial), with the game clock held still
// once the simulation has run a little: the simulation clock then stands at an exact value, so the
// edges of the time-out and of the clock restart can be met exactly.
class LevelSessionTest : public ::testing::Test {
protected:
    static Testing::GameHarness::Options Level(std::int64_t level) {
        Testing::GameHarness::Options o = Testing::GameHarness::WithoutDrawing();
        o.playLevel = level;
        return o;
    }
    void SetUp() override { Boot(Level(5)); }
    void TearDown() override { Engine::Time::SetTimeScale(1); }

    void Boot(Testing::GameHarness::Options options) {
        game_.reset();
        game_ = std::make_unique<Testing::GameHarness>(std::move(options));
        ASSERT_TRUE(StepUntil([] { auto* g = GameController::Instance(); return g && g->isReady(); }, 240));
        session = GameController::Instance();
        level = LevelController::Instance();
    }
    template <class Pred>
    bool StepUntil(Pred done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) game_->Step();
        return done();
    }
    // Starts the simulation, lets it run a few frames and stops the game clock; returns the
    // simulation time it stands at.
    float StartAndHold() {
        session->SetSimulationDurations(100, 100);  // the rules object cannot restart the clock meanwhile
        level->StartSimulation();
        game_->Step(6);
        Engine::Time::SetTimeScale(0);
        game_->Step();
        return level->SimulationTime();
    }

    std::unique_ptr<Testing::GameHarness> game_;
    GameController* session = nullptr;
    LevelController* level = nullptr;
};

TEST_F(LevelSessionTest, TheClockTimesOutAtExactlyZeroAndNotBefore) {
    float held = StartAndHold();
    ASSERT_GT(held, 0);
    session->SetSimulationDurations(held + 0.001f, held + 0.001f);  // no restarts by the rules object
    game_->Step(3);
    EXPECT_FALSE(session->IsRetrying()) << "time left: no time-out";
    session->SetSimulationDurations(held, held);
    ASSERT_EQ(session->TimeRemaining(), 0.0f);
    game_->Step();
    EXPECT_TRUE(session->IsRetrying()) << "exactly no time left times out";
}

TEST_F(LevelSessionTest, TheClockRestartsOnlyWhileMoreThanTheMinimumRemains) {
    float held = StartAndHold();
    const float max = 5;
    session->SetSimulationDurations(max, max - held);
    ASSERT_EQ(session->TimeRemaining(), session->SimulationMinResetDuration());
    session->TryToResetSimulationTimer();
    game_->Step();  // the rules object asks for restarts too while the pipe holds water
    EXPECT_EQ(level->SimulationTime(), held) << "exactly the minimum left: no restart";
    session->SetSimulationDurations(max, max - held - 0.001f);
    session->TryToResetSimulationTimer();
    EXPECT_EQ(level->SimulationTime(), 0.0f) << "more than the minimum left: the clock starts again";
    EXPECT_EQ(session->TimeRemaining(), max);
}

TEST_F(LevelSessionTest, ADisabledTimerNeverTimesOut) {
    float held = StartAndHold();
    session->DisableTimer();
    session->SetSimulationDurations(held - 3, held);
    game_->Step(30);
    EXPECT_FALSE(session->IsRetrying());
    session->EnableTimer();
    game_->Step();
    EXPECT_TRUE(session->IsRetrying());
}

TEST_F(LevelSessionTest, AModeHandlerReplacesTheRetryOnTimeOut) {
    int handled = 0;
    session->customFailedRetry = [&] { ++handled; };
    Engine::WeakRef<GameController> same(session);
    float held = StartAndHold();
    session->SetSimulationDurations(held, held);
    Engine::Time::SetTimeScale(1);
    game_->Step(120);
    EXPECT_EQ(handled, 1) << "run once; the session counts as retrying from then on";
    EXPECT_TRUE(same) << "the level scene is not reloaded";
    EXPECT_TRUE(session->IsRetrying());
}

TEST_F(LevelSessionTest, ARetryAfterAShownHintShowsItAgain) {
    Water::DrawController* draw = Water::DrawController::Instance();
    ASSERT_NE(draw, nullptr);
    ASSERT_TRUE(draw->hints().empty());
    draw->Hint();
    Engine::WeakRef<GameController> first(session);
    session->Retry();
    ASSERT_TRUE(StepUntil([&] { auto* g = GameController::Instance(); return !first && g && g->isReady(); }, 240));
    draw = Water::DrawController::Instance();
    ASSERT_NE(draw, nullptr);
    EXPECT_FALSE(draw->IsTutorial());
    EXPECT_FALSE(draw->hints().empty()) << "the reloaded level shows the hints at once";
    EXPECT_FALSE(GameController::showHintOnRetry) << "only for the one reload";
}

// A rules object of a class with a prefix of its own.
class PrefixedFlow : public Water::Flows::BaseFlow {
public:
    std::string GetLevelIDPrefix() override { return "80"; }
};

TEST_F(LevelSessionTest, TheLevelIdentifierIsThePrefixAndThreeDigitsAtLeast) {
    EXPECT_EQ(session->CurrentLevelID(), "10005");
    EXPECT_EQ(session->LevelID(), "level_5");
    Water::GameClassRegistry::Register("prefixed", {[] { return std::make_unique<PrefixedFlow>(); }, nullptr, {}});
    Engine::WeakRef<GameController> first(session);
    GameController::SetLevelTextOverride("", "an empty level");
    Water::LevelNavigation::ReloadGameScene("prefixed", 12);
    ASSERT_TRUE(StepUntil([&] { auto* g = GameController::Instance(); return !first && g && g->isReady(); }, 240));
    session = GameController::Instance();
    EXPECT_EQ(session->CurrentGameClass(), "prefixed");
    EXPECT_EQ(session->CurrentLevelID(), "80012");
    EXPECT_EQ(session->LevelID(), "level_12");
}

}  // namespace
