/*
 * Starts on the home screen after a first win and presses its buttons by name, once through a
 * script run by the engine and once through the harness, checking that a known name opens its
 * scene and an unknown one is reported.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInput.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/EngineTest.h"

using namespace ShellTesting;

namespace {

// A script presses home buttons by name, with no pixel coordinates: the screen size does not matter.
TEST(PressByName, AScriptTapsHomeButtonsByName) {
    HomeAfterFirstWin home("tapname");
    Testing::GameHarness& game = home.game();
    ASSERT_TRUE(StepUntil(game, HomeShown, 900));
    auto frame = Engine::Time::frameCount();
    // Script lines carry absolute frame numbers, so they are built from the current count: at
    // frame 500 they read "500 tap Settings" and "502 tap NoSuchButton".
    std::string script = std::to_string(frame) + " tap Settings\n" + std::to_string(frame + 2) + " tap NoSuchButton\n";
    Engine::LogCapture log;
    game.app().runtime().AddSystem(
        std::make_unique<Engine::ScriptedInput>(Engine::ScriptedInput::Parse(script, "home.txt").entries));
    EXPECT_TRUE(StepUntil(game, [] { return Engine::SceneManager::IsSceneLoaded("Settings"); }, 300));
    EXPECT_TRUE(log.contains(Engine::LogLevel::Error, "\"NoSuchButton\""));
}

TEST(PressByName, TheHarnessTapsByNameAndRefusesAMissingName) {
    HomeAfterFirstWin home("tapharness");
    Testing::GameHarness& game = home.game();
    ASSERT_TRUE(StepUntil(game, HomeShown, 900));
    // An unknown name comes back as false, which lets callers assert on each tap.
    EXPECT_FALSE(game.Tap("NoSuchButton"));
    ASSERT_TRUE(game.Tap("Shop"));
    EXPECT_TRUE(StepUntil(game, [] { return Engine::SceneManager::IsSceneLoaded("Shop"); }, 300));
}

}  // namespace
