#include <gtest/gtest.h>

#include "engine/ui/Selectable.h"
#include "foundation/ui/GlobalLoadingView.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelDirectory.h"
#include "shell/MainController.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

using namespace ShellTesting;

// A level whose file is missing fails its set-up: the loading overlay goes with it, the back key
// leads home, and the home screen's Play opens the next level as usual.
TEST(LevelSetUpFailure, TheOverlayGoesAndHomeStillPlays) {
    HomeAfterFirstWin home("setupfail");
    Testing::GameHarness& game = home.game();
    ASSERT_TRUE(StepUntil(game, HomeShown, 900));
    auto& progress = Water::LevelDirectory::Instance()->progress();
    // Opened as the home screen opens a level, one past the shipped files of its class (the main
    // list wraps around; the other classes name their files by number).
    Water::GameController::SetGameInfo("bonus", 9999);
    Water::MainController::Instance()->LoadScene(Water::GameController::kSceneName, true);
    ASSERT_TRUE(StepUntil(game, [] {
        auto* g = Water::GameController::Instance();
        return g && g->setUpFailed() && FadeIdle();
    }, 600));
    game.Step(5);
    EXPECT_FALSE(Water::GlobalLoadingView::IsShown());

    PressBack(game);
    ASSERT_TRUE(StepUntil(game, [] { return Water::GameController::Instance() == nullptr && HomeShown(); }, 600));
    EXPECT_FALSE(Water::GlobalLoadingView::IsShown());
    progress.ChooseLevel(2);
    Click(game, Water::MainController::Instance()->buttonPlay->gameObject());
    ASSERT_TRUE(StepUntil(game, LevelReady, 600)) << "Play opens a level again";
    EXPECT_EQ(Water::GameController::Instance()->CurrentLevel(), 2);
    EXPECT_FALSE(Water::GlobalLoadingView::IsShown());
}

}  // namespace
