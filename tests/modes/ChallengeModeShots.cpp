// Pictures of the Precise, Vovude Glass and Turn On screens (HUD in play, win, loss; the hub's tabs are
// in LivesScreensShots.cpp). ScreenShots: only with WATERLINE_SHOTS=DIR set.
#include <gtest/gtest.h>

#include "modes/flip/FlipFlow.h"
#include "modes/flip/FlipFlowView.h"
#include "modes/precise/PreciseFlow.h"
#include "modes/precise/PreciseFlowView.h"
#include "modes/turnon/TurnOnFlowView.h"
#include "puzzle/items/Metadata.h"
#include "puzzle/level/LevelDirectory.h"
#include "puzzle/level/ReplayAnswer.h"
#include "puzzle/water/Glass.h"
#include "tests/modes/ScreenShotsSupport.h"

namespace {

class ChallengeModeScreens : public LivesTesting::ScreenShots {
protected:
    // These values are static and outlive a level, so they are cleared before each test; the
    // Precise test, for one, changes the level and the lives. Nothing boots here, since each test
    // calls BootMode with its own class.
    void SetUp() override {
        ScreenShots::SetUp();
        if (IsSkipped()) return;
        Water::Flows::PreciseFlow::ResetProgress();
        Water::Flows::FlipFlow::reviveScore = 0;
    }
    // These screens' videos are left to the ad stand-in.
    void BootMode(const std::string& gameClass, std::int64_t level = 1) { BootShown(ShotOptions(gameClass, level), false); }
    // The context is tied to the controller and level that exist at the call. Its second function
    // turns false once that controller is destroyed. After a reload a new context is needed, so
    // the tests build one for each gesture.
    Water::ReplayContext Context() {
        Engine::WeakRef<Water::GameController> attempt(Water::GameController::Instance());
        return {[this] { game->Step(); }, [attempt] { return bool(attempt); }, Water::LevelController::Instance(), 24};
    }
};

TEST_P(ChallengeModeScreens, Precise) {
    BootMode("precise");
    Shot("precise_start");
    // With 67 as the last argument this tap ends in a smiling glass. The same tap further down,
    // with 8 and one life left, ends in the revive panel.
    Water::ReplayPointer::Tap(Context(), {0, -2.5f}, 67);
    Shot("precise_hud", 20);
    auto* view = this->view<Water::Flows::Views::PreciseFlowView>();
    ASSERT_TRUE(StepUntil([&] { return view->panelTimer->activeInHierarchy(); }, 300));
    Shot("precise_countdown", 10);
    // The level, its flow and the glass are each checked before use, because the condition runs on
    // every step and any of them may be null at that moment.
    ASSERT_TRUE(StepUntil([&] {
        auto* level = Water::LevelController::Instance();
        auto* rules = level ? dynamic_cast<Water::Flows::PreciseFlow*>(level->flow()) : nullptr;
        return rules && rules->glass() && rules->glass()->IsSmiling();
    }, 300));
    Shot("precise_win", 20);
    // The last life lost on glass 4: the revive panel.
    ASSERT_TRUE(StepUntil([] { return Ready() && Water::Flows::PreciseFlow::currentLevel == 2; }, 600));
    // Level and lives are set before Retry so that the reloaded level starts with them. With a
    // single life left, one bad pour is enough to bring up the revive panel.
    Water::Flows::PreciseFlow::currentLevel = 4;
    Water::Flows::PreciseFlow::currentLives = 1;
    Engine::WeakRef<Water::GameController> g(Water::GameController::Instance());
    g->Retry();
    ASSERT_TRUE(StepUntil([&] { return !g && Ready(); }, 600));
    Water::ReplayPointer::Tap(Context(), {0, -2.5f}, 8);
    // The view is looked up again because the one held above belongs to the level before the
    // reload. Waiting for the fade to end keeps the picture from being taken half dark.
    ASSERT_TRUE(StepUntil([&] {
        auto* v = this->view<Water::Flows::Views::PreciseFlowView>();
        return v && v->panelRevive->activeInHierarchy() && !Water::PanelFade::isFading();
    }, 600));
    Shot("precise_loss");
}

TEST_P(ChallengeModeScreens, Flip) {
    BootMode("flip");
    Shot("flip_start");
    auto rules = [] {
        auto* level = Water::LevelController::Instance();
        return level ? dynamic_cast<Water::Flows::FlipFlow*>(level->flow()) : nullptr;
    };
    Water::ReplayPointer::Drag(Context(), {0, -2}, {0.25f, 1.45f}, 6);
    Shot("flip_hud", 24);
    // The score must reach 1 before the win picture is taken, which shows that the throw has
    // counted.
    ASSERT_TRUE(StepUntil([&] { return rules()->score().Value() == 1; }, 300));
    Shot("flip_win", 6);
    // The loss is called directly, so no second, failing throw has to be played to reach the
    // revive panel.
    rules()->Lose();
    ASSERT_TRUE(StepUntil([&] {
        auto* v = this->view<Water::Flows::Views::FlipFlowView>();
        return v && v->panelRevive->activeInHierarchy() && !Water::PanelFade::isFading();
    }, 300));
    Shot("flip_loss");
}

TEST_P(ChallengeModeScreens, TurnOn) {
    BootMode("turn_on", 4);
    Shot("turn_on_start");
    // The hint doubles as the answer: its points are offsets from its position, and the drag runs
    // from the first to the last. at(0) throws if the level has no hints, where front() would be
    // undefined.
    const auto& hint = Water::LevelController::Instance()->metadata()->data.hints.at(0);
    const Engine::Vec2 origin{hint.position.x, hint.position.y};
    Water::ReplayPointer::Drag(Context(), origin + hint.points.front(), origin + hint.points.back(), 24);
    Shot("turn_on_hud", 150);
    auto* view = this->view<Water::Flows::Views::TurnOnFlowView>();
    ASSERT_TRUE(StepUntil([&] { return view->panelWin->activeInHierarchy(); }, 60 * 20));
    Shot("turn_on_win");
    // Nothing drawn: the countdown runs out.
    Engine::WeakRef<Water::GameController> g(Water::GameController::Instance());
    g->Retry();
    ASSERT_TRUE(StepUntil([&] { return !g && Ready(); }, 600));
    // The simulation is started by hand because no line is drawn in this attempt. The timer panel
    // then appears, and the picture is taken while the countdown is up.
    Water::LevelController::Instance()->StartSimulation();
    ASSERT_TRUE(StepUntil([&] {
        auto* v = this->view<Water::Flows::Views::TurnOnFlowView>();
        return v && v->panelTimer->activeInHierarchy();
    }, 300));
    Shot("turn_on_loss", 30);
}

// Runs each test of the suite once for every entry in kShotSizes, so a new size there adds
// pictures of all three modes.
INSTANTIATE_TEST_SUITE_P(Sizes, ChallengeModeScreens, LivesTesting::kShotSizes);

}  // namespace
