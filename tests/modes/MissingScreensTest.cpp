/*
 * Each test wins a level in the running game with two scenes and the boss rules hidden, then
 * presses the result's buttons that would lead to them. The order is fixed: Boot starts the game
 * and hides the parts, Win replays a level and hands back the result's view, and ReachResult waits
 * until the result is complete. The checks then read what a press could leave behind: stored
 * counters, loaded scenes, log messages, the fade and the input block. Both tests finish by
 * opening the next level and asking to quit, which a stuck game could not do.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/services/AdMediation.h"
#include "engine/ui/Selectable.h"
#include "foundation/host/QelController.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/ui/PanelFade.h"
#include "foundation/ui/PopupAlert.h"
#include "modes/standard/FillBonusPanel.h"
#include "modes/standard/MainFlowView.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelReplay.h"
#include "tests/support/GameHarness.h"
#include "tests/support/HiddenFromBuild.h"

namespace {

using Dorvel::SecurePrefs;
using Water::Flows::Views::MainFlowView;

// The result's prize buttons and the boss offer in a build without the prize wheel, the ball machine
// or the boss rules: a press spends no video and no offer, leaves no fade, block or scene behind, and
// the player goes on to the next level and can still quit.
class MissingScreens : public ::testing::Test {
protected:
    void Boot(std::int64_t level) {
        Testing::GameHarness::Options options;
        options.playLevel = level;
        options.settings = {{"adDuration", "0.5"}, {"adLoadDelay", "0.1"}};
        game = std::make_unique<Testing::GameHarness>(options);
        Testing::HideFromBuild({"Gacha", "GachaBall"}, {"boss"});
        ASSERT_TRUE(StepUntil([] { return Ready(); }, 600));
    }
    // Both halves count: a controller that reports ready under a running fade is not Ready yet.
    static bool Ready() {
        auto* g = Water::GameController::Instance();
        return g && g->isReady() && !Water::PanelFade::isFading();
    }
    // The condition is tested before each step, so one that already holds costs no frame, and once
    // more at the end, so one met by the last step still counts. It can run twice on the same
    // frame and must have no side effects.
    bool StepUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) game->Step();
        return done();
    }
    // A function that returns a value cannot use ASSERT, so failures are recorded with EXPECT and
    // a missing controller or another kind of view comes back as null, which the callers must
    // check.
    MainFlowView* Win(std::int64_t level) {
        auto text = Engine::Resources::LoadText("Levels/main/level_" + std::to_string(level));
        EXPECT_TRUE(text.has_value());
        Water::LevelReplay::Options options;
        options.level = level;
        options.tutorialHints = level == 1;
        auto result = Water::LevelReplay::Run([&] { game->Step(1); }, text.value_or(""), options);
        EXPECT_TRUE(result.won);
        auto* controller = Water::GameController::Instance();
        return controller ? dynamic_cast<MainFlowView*>(controller->view()) : nullptr;
    }
    // Declines the bottle's offer when it comes and waits for the result's buttons.
    bool ReachResult(MainFlowView* view) {
        // Gives up after 1500 frames, 25 seconds of play. The panel and its button are looked up
        // afresh each frame because the offer may come late or not at all; without one the loop
        // just steps on to the result.
        for (int i = 0; i < 60 * 25 && !view->resultSequenceDone(); ++i) {
            auto* panel = view->fillBonus();
            if (panel && panel->panelFillBonusButtonClaimCoinsDecline &&
                panel->panelFillBonusButtonClaimCoinsDecline->gameObject()->activeInHierarchy())
                game->Tap(panel->panelFillBonusButtonClaimCoinsDecline->gameObject()->name());
            game->Step();
        }
        return view->resultSequenceDone();
    }
    // A fade that has ended but left its overlay active still fails, since that overlay is checked
    // apart from isFading. No fade object at all passes; no host does not.
    static bool Idle() {
        auto* host = Qel::QelController::Instance();
        Water::PanelFade* fade = Water::PanelFade::InstanceIfAlive();
        return !Water::PanelFade::isFading() && (!fade || !fade->overlay || !fade->overlay->activeSelf()) && host &&
               host->IsInputEnabled();
    }
    void ExpectCanQuit() {
        Engine::Input::InjectKeyDown(Engine::KeyCode::Escape);
        game->Step();
        Engine::Input::InjectKeyUp(Engine::KeyCode::Escape);
        // The level's Home takes the key first; on the home screen the next one asks to quit.
        for (int i = 0; i < 600 && !Water::PopupAlert::IsVisible(); ++i) {
            game->Step();
            // The first press was sent before the loop; another follows after every 120 frames
            // without a box (i = 119, 239 and so on), which leaves the way home time to finish
            // before the next key.
            if (i % 120 == 119) {
                Engine::Input::InjectKeyDown(Engine::KeyCode::Escape);
                game->Step();
                Engine::Input::InjectKeyUp(Engine::KeyCode::Escape);
            }
        }
        EXPECT_TRUE(Water::PopupAlert::IsVisible()) << "the quit box";
    }

    // Counts log entries, not occurrences: a message that holds the text twice adds one.
    static int Mentions(const Engine::LogCapture& log, const std::string& text) {
        int n = 0;
        for (const auto& e : log.entries()) n += e.message.find(text) != std::string::npos;
        return n;
    }

    std::unique_ptr<Testing::GameHarness> game;
};

TEST_F(MissingScreens, ThePrizeButtonsSpendNoVideoAndTheResultGoesOn) {
    struct Case {
        const char* cycle;
        const char* scene;
        const char* push;
        const char* watch;
        std::function<Engine::GameObject*(MainFlowView*)> button;
    };
    // The space that ends each scene text matters: without it "scene Gacha" would also match a
    // message about GachaBall. The buttons are given as functions because the view they belong to
    // exists only after the win.
    const Case cases[] = {
        {"0", "scene Gacha ", "tracker_spinwheel_push", "tracker_spinwheel_watch", [](MainFlowView* v) { return v->buttonGacha->gameObject(); }},
        {"1", "scene GachaBall ", "tracker_gacha_push", "tracker_gacha_watch", [](MainFlowView* v) { return v->buttonGachaBall->gameObject(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.push);
        Boot(1);
        // A rotation of one entry, read at index 0, leaves no doubt which prize the result shows.
        // It has to be stored before the win that leads to that result.
        SecurePrefs::SetString("free_prize_cycle", c.cycle);
        SecurePrefs::SetInt("free_prize_cycle_index", 0);
        MainFlowView* view = Win(1);
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(ReachResult(view));
        Engine::GameObject* button = c.button(view);
        ASSERT_TRUE(button && button->activeInHierarchy());
        // Capturing starts just before the first press and spans both, so the counts below leave
        // out earlier messages.
        Engine::LogCapture log;
        const int scenes = Engine::SceneManager::sceneCount();
        ASSERT_TRUE(game->Tap(button->name()));
        // Two seconds outlast the 0.1 s load and the 0.5 s video. A video that had already ended
        // would no longer be showing, so the push and watch counters are checked as well.
        game->Step(120);
        EXPECT_FALSE(Engine::AdMediation::Get().IsShowing()) << "no video for a screen that is not there";
        EXPECT_EQ(SecurePrefs::GetLong(c.push), 0);
        EXPECT_EQ(SecurePrefs::GetLong(c.watch), 0);
        EXPECT_EQ(Engine::SceneManager::sceneCount(), scenes) << "no empty scene beside the level";
        EXPECT_TRUE(Idle());
        EXPECT_EQ(Mentions(log, c.scene), 1) << "logged once";
        ASSERT_TRUE(game->Tap(button->name()));
        game->Step(60);
        EXPECT_EQ(Mentions(log, c.scene), 1) << "and only once";

        ASSERT_TRUE(game->Tap(view->buttonNextLevel->gameObject()->name()));
        EXPECT_TRUE(StepUntil([] { auto* g = Water::GameController::Instance(); return g && g->CurrentLevel() == 2 && Ready(); }, 600))
            << "the next level opens";
        ExpectCanQuit();
        // Boot builds the new harness before the assignment drops the old one, so the old game
        // must go first or two would exist at once.
        game.reset();
    }
}

TEST_F(MissingScreens, NoBossOfferIsMadeWithoutBossRulesAndItsPlayDoesNothing) {
    Boot(5);
    MainFlowView* view = Win(5);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(ReachResult(view));
    // Two more seconds after the result is done give a late offer the chance to appear and fail
    // the test.
    game->Step(120);
    EXPECT_FALSE(view->panelBoss && view->panelBoss->activeInHierarchy()) << "the offer is not made";
    EXPECT_FALSE(SecurePrefs::HasKey("boss_level_offered_1")) << "nor used up";

    // Shown anyway (as a build with boss rules would), its Play does nothing.
    view->ShowBossLevel();
    game->Step(120);
    ASSERT_TRUE(game->Tap(view->buttonBossPlay->gameObject()->name()));
    game->Step(120);
    EXPECT_TRUE(Idle());
    auto* controller = Water::GameController::Instance();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->CurrentLevel(), 5) << "no level of a class without rules";
    // Declining must still lead on: the level goes from 5 to 6 although Play did nothing.
    ASSERT_TRUE(game->Tap(view->panelBossNoThanks->gameObject()->name()));
    EXPECT_TRUE(StepUntil([] { auto* g = Water::GameController::Instance(); return g && g->CurrentLevel() == 6 && Ready(); }, 600));
    ExpectCanQuit();
}

}  // namespace
