// The home screen takes no touch until its start sequence has ended, and a returning player reaches a
// usable home screen quickly. Times are counted in frames at the fixed headless frame time (1/60 s).
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Canvas.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

using namespace ShellTesting;

// The home screen as a player can use it: shown, its start sequence over and its canvas taking touches.
bool HomeUsable() {
    auto* home = Water::MainController::Instance();
    auto* group = home && home->canvas ? home->canvas->GetComponent<Engine::UI::CanvasGroup>() : nullptr;
    return HomeShown() && (!group || group->blocksRaycasts);
}

// Touches during the start are swallowed: a press on Shop at every frame of it opens no shop.
void PressShopEachFrameUntilTheStartEnds(Testing::GameHarness& game, int budget, int& frames) {
    auto* home = Water::MainController::Instance();
    ASSERT_NE(home, nullptr);
    for (frames = 0; frames < budget && home->isStarting(); ++frames) {

        Click(game, home->buttonShop->gameObject());
        ASSERT_FALSE(Engine::SceneManager::IsSceneLoaded("Shop")) << "a tap reached Shop at frame " << frames;
    }
}

TEST(StartSequenceInput, AFirstLaunchTakesNoTapsBeforeItsLevel) {
    Testing::GameHarness::Options o = Testing::GameHarness::HomeScreen();
    o.render = false;  // the stand-in's own delays, as a player meets them
    Testing::GameHarness game(o);
    game.Step();
    int frames = 0;
    PressShopEachFrameUntilTheStartEnds(game, 1200, frames);
    ASSERT_TRUE(StepUntil(game, LevelReady, 900)) << "the first launch goes into level 1";
    EXPECT_FALSE(Engine::SceneManager::IsSceneLoaded("Shop"));
}

TEST(StartSequenceInput, AReturningPlayersHomeIsUsableSoonAndNotBefore) {
    HomeAfterFirstWin run("start-input");
    Testing::GameHarness::Options o = Testing::GameHarness::HomeScreen();
    o.render = false;
    o.dataDir = run.folder.string();
    run.harness.reset();
    run.harness = std::make_unique<Testing::GameHarness>(o);
    auto& game = run.game();
    game.Step();
    int frames = 0;
    PressShopEachFrameUntilTheStartEnds(game, 1200, frames);
    int usable = 1 + frames * 2;  // each press takes two frames
    while (usable < 1200 && !HomeUsable()) {
        game.Step();
        ++usable;
    }
    ASSERT_TRUE(HomeUsable());
    // The start preloader (3 s of bar, then 0.3 s) runs at every launch; the ad service's wait adds
    // nothing once the stand-in has answered, and the fade out is the rest.
    EXPECT_LE(usable, 60 * 4.5) << "frames until a returning player's home screen takes touches";
    Click(game, Water::MainController::Instance()->buttonShop->gameObject());
    EXPECT_TRUE(StepUntil(game, [] { return Engine::SceneManager::IsSceneLoaded("Shop"); }, 120)) << "then Shop opens";
}

}  // namespace
