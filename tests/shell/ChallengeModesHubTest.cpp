/*
 * Plays three challenge modes from the hub and back in one running game. The save is first filled
 * with won levels; then each pass presses a tab and its play button, checks which level starts and
 * leaves it again. The passes share one harness and one save, so each begins on the hub where the
 * one before it ended. HubOnTab is the wait condition at both ends of a pass.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ui/PopupAlert.h"
#include "foundation/ui/widgets/TabGroup.h"
#include "rewards/challenges/ChallengeStore.h"
#include "rewards/challenges/ChallengesController.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

using namespace ShellTesting;
using Water::Rewards::ChallengesController;

// Polled while scenes change, so a missing hub or tab group counts as not there yet. The fade has
// to be idle too before a test presses anything.
bool HubOnTab(int tab) {
    auto* hub = ChallengesController::Instance();
    return hub && hub->tabGroup && hub->tabGroup->activeTab == tab && FadeIdle();
}

// Vovude Glass (tab 2), Precise (tab 3) and Turn On (tab 4) open from the hub once open, each at the
// right level; the mode's Home (Precise after its question) and the back key lead back to its tab.
TEST(ChallengeModesHub, EachModePlaysFromItsTabAndLeadsBackThere) {
    HomeAfterFirstWin home("modeshub");
    Testing::GameHarness& game = home.game();
    ASSERT_TRUE(StepUntil(game, HomeShown, 900));
    auto& progress = Water::LevelDirectory::Instance()->progress();
    for (int m = 2; m <= 20; ++m) progress.CompleteLevel(m, 3, 1.0f);
    for (int n = 1; n <= Water::Rewards::ChallengeStore::TotalChallengeLevels(); ++n) progress.CompleteLevel("challenge", n, 1, 1.0f);
    // The label "Level 3/5" and the level 3 expected of the last mode in the table both rest on
    // this choice.
    progress.ChooseLevel("turn_on", 3);
    ASSERT_TRUE(game.Tap("Challenges"));
    ASSERT_TRUE(StepUntil(game, [] { return HubOnTab(0); }, 600));
    ChallengesController* hub = ChallengesController::Instance();
    EXPECT_EQ(hub->turnOnProgressText->text(), "Level 3/5");

    struct Mode {
        int tab;
        std::string levelClass;
        std::int64_t level;
        bool asks;  // Home asks before leaving
    };
    for (const Mode& m : {Mode{2, "flip", 1, false}, Mode{3, "precise", 1, true}, Mode{4, "turn_on", 3, false}}) {
        SCOPED_TRACE(m.levelClass);
        // The hub's scene is unloaded while a level runs, so the pointer from the pass before is
        // stale and must be fetched again.
        hub = ChallengesController::Instance();
        ASSERT_TRUE(hub);
        Click(game, hub->tabGroup->pages[static_cast<std::size_t>(m.tab)].tab->gameObject());
        ASSERT_TRUE(StepUntil(game, [&] { return HubOnTab(m.tab); }, 120));
        Engine::UI::Button* play = m.tab == 2 ? hub->buttonVovudePlay : m.tab == 3 ? hub->buttonPrecisePlay : hub->buttonTurnOnPlay;
        Click(game, play->gameObject());
        ASSERT_TRUE(StepUntil(game, LevelReady, 600));
        EXPECT_EQ(Water::GameController::selectedGameClass(), m.levelClass);
        EXPECT_EQ(Water::GameController::Instance()->CurrentLevel(), m.level);
        EXPECT_FALSE(Engine::SceneManager::IsSceneLoaded(ChallengesController::kSceneName));
        PressBack(game);
        if (m.asks) {
            ASSERT_TRUE(StepUntil(game, [] { return Water::PopupAlert::IsVisible(); }, 120));
            auto boxes = Engine::FindObjectsOfType<Water::PopupAlert>();
            // One box exactly, because the first one found is the one pressed; its second button
            // is the answer that leaves the level.
            ASSERT_EQ(boxes.size(), 1u);
            Click(game, boxes[0]->buttons[1]->gameObject());
        }
        ASSERT_TRUE(StepUntil(game, [&] { return !Water::GameController::Instance() && HubOnTab(m.tab); }, 600));
    }
}

}  // namespace
