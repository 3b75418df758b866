/*
 * Drives the consent form, the star tutorial, the answer preview, the debug panel and the host's
 * input blocker inside a running game, and checks what they leave behind once closed. Most tests
 * open a screen, wait with a frame budget until it exists, act by a tap, a key or a direct call,
 * and wait for its scene to unload before reading stored choices or game state. Screens are found
 * again through their instance after each opening, since a closed one is gone with its scene.
 * Where a choice must outlast the launch, or must not, the run is booted again and the value read
 * afresh.
 */
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/services/AdMediation.h"
#include "engine/ui/Selectable.h"
#include "engine/services/ServiceRecord.h"
#include "foundation/host/QelController.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"
#include "foundation/ui/widgets/ToggleSetting.h"
#include "puzzle/drawing/DrawController.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelDirectory.h"
#include "shell/ConsentChoice.h"
#include "shell/GDPRController.h"
#include "shell/MainController.h"
#include "shell/PanelDebug.h"
#include "shell/PreviewAnswerController.h"
#include "shell/TutorialController.h"
#include "tests/shell/MenuRun.h"
#include "tests/shell/ShellTestSupport.h"

using Dorvel::SecurePrefs;
using ShellTesting::Loaded;
using ShellTesting::MenuRun;
using ShellTesting::StepUntil;
using Water::ConsentChoice;
using Water::GDPRController;

namespace {

// True as soon as one analytics consent entry carries this ads value, so it tells neither how
// often nor when the choice was reported.
bool ConsentRecorded(const std::string& ads) {
    for (const auto& entry : Engine::ServiceRecord::ReadAll())
        if (entry.service == "eventAnalytics" && entry.event == "consent")
            for (const auto& [k, v] : entry.parameters)
                if (k == "ads" && v == ads) return true;
    return false;
}

// Needs a live home controller, which it uses unchecked. The wait is an EXPECT because a gtest
// ASSERT cannot be used in a function that returns a value; on a timeout the result is null, so
// callers assert on it before use.
GDPRController* OpenConsent(Testing::GameHarness& game) {
    Water::MainController::Instance()->FixGDPRSettings();
    EXPECT_TRUE(StepUntil(game, [] { return GDPRController::Instance() != nullptr; }, 30));
    game.Step();
    return GDPRController::Instance();
}

// Refuses in two rounds, analytics first and ads second, so that each switch is seen to act on its
// own before the restart checks the stored result.
TEST(ConsentScreen, ARefusalIsKeptAcrossARestartAndToldToTheAdsAndTheAnalytics) {
    MenuRun run([] { ShellTesting::WinMainLevels(1); });
    GDPRController* screen = OpenConsent(run.game());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->panelSettings->activeSelf());
    EXPECT_TRUE(screen->toggleAds->IsOn());  // nothing refused before the first answer

    ASSERT_TRUE(run.game().Tap("Toggle"));   // the analytics switch comes first
    ASSERT_TRUE(run.game().Tap("Accept"));
    // With one switch off, accepting leads to a second panel, and the screen closes only after
    // Understand is pressed there.
    EXPECT_TRUE(screen->panelSad->activeSelf());
    ASSERT_TRUE(run.game().Tap("Understand"));
    EXPECT_TRUE(StepUntil(run.game(), [] { return !Loaded(GDPRController::kSceneName); }, 30));
    EXPECT_FALSE(ConsentChoice::Analytics());
    EXPECT_TRUE(ConsentChoice::Ads());

    // Ads refused too, through the settings page a second time.
    screen = OpenConsent(run.game());
    // The earlier pointer belonged to the screen that has just unloaded, hence the new one.
    ASSERT_NE(screen, nullptr);
    // The reopened form starts from the stored answer, so analytics is already off and only the
    // ads switch needs turning.
    EXPECT_FALSE(screen->toggleAnalytics->IsOn());
    screen->toggleAds->OnClick();
    screen->AcceptNewSettings();
    screen->Understand();
    EXPECT_FALSE(Engine::AdMediation::Get().hasUserConsent());
    EXPECT_TRUE(ConsentRecorded("denied"));

    run.Boot();
    // From here the values come from the store and from what the new start tells the ad service,
    // as no form has been answered in this launch.
    EXPECT_TRUE(ConsentChoice::Answered());
    EXPECT_FALSE(ConsentChoice::Ads());
    EXPECT_FALSE(Engine::AdMediation::Get().hasUserConsent());
    EXPECT_TRUE(ConsentRecorded("denied"));
}

TEST(ConsentScreen, AcceptingWithBothSwitchesOnClosesAtOnce) {
    MenuRun run;
    GDPRController* screen = OpenConsent(run.game());
    ASSERT_NE(screen, nullptr);
    screen->AcceptNewSettings();
    // Read without stepping a frame: with nothing refused there is no second panel to confirm, and
    // the answer is stored and passed on in the same call.
    EXPECT_TRUE(screen->closing());
    EXPECT_TRUE(ConsentChoice::Answered());
    EXPECT_TRUE(Engine::AdMediation::Get().hasUserConsent());
}

TEST(TutorialPopup, TheBackKeySkipsItBeforeItsButtonShowsAndTouchIsFreeAfterwards) {
    MenuRun run;
    Testing::GameHarness& game = run.game();
    Engine::SceneManager::LoadScene("TutorialStars", Engine::LoadSceneMode::Additive);
    ASSERT_TRUE(StepUntil(game, [] { return Engine::FindObjectOfType<Water::TutorialController>() != nullptr; }, 30));
    game.Step();
    EXPECT_TRUE(Qel::QelController::IsInputBlocked());
    // The button is still hidden at this point, so the key press below is the only way out being
    // tested.
    EXPECT_FALSE(Engine::FindObjectOfType<Water::TutorialController>()->buttonSkip->gameObject()->activeSelf());
    ShellTesting::PressBack(game);
    EXPECT_TRUE(StepUntil(game, [] { return !Loaded("TutorialStars"); }, 30));
    // A block left behind by the closed popup would keep the game deaf to touch.
    EXPECT_FALSE(Qel::QelController::IsInputBlocked());
}

// Runs the popup once per button, with a fresh scene and a fresh callback each time.
TEST(AnswerPreview, ShowMeAnswersTrueAndSkipAnswersFalseOnce) {
    MenuRun run;
    Testing::GameHarness& game = run.game();
    for (const char* press : {"ShowMe", "Skip"}) {
        Engine::SceneManager::LoadScene(Water::PreviewAnswerController::kSceneName, Engine::LoadSceneMode::Additive);
        ASSERT_TRUE(StepUntil(game, [] { return Water::PreviewAnswerController::Instance() != nullptr; }, 30));
        // The callback holds references to these two locals, so the scene should be gone before
        // the round ends and they go out of scope.
        int answers = 0;
        bool show = false;
        Water::PreviewAnswerController::Instance()->SetCallback([&](bool s) {
            ++answers;
            show = s;
        });
        game.Step(40);  // the skip button grows in after its delay
        ASSERT_TRUE(game.Tap(press));
        EXPECT_TRUE(StepUntil(game, [] { return !Loaded(Water::PreviewAnswerController::kSceneName); }, 30));
        // Counted after the unload, so a second answer given while closing would show. The count
        // also matters for Skip, whose expected false equals the starting value of the flag and
        // alone would not prove that the callback ran.
        EXPECT_EQ(answers, 1) << press;
        EXPECT_EQ(show, std::string(press) == "ShowMe");
    }
}

TEST(DebugPanel, HiddenUnlessItsSettingIsOn) {
    MenuRun run;
    // The argument includes inactive objects in the search; the panel is present in the scene but
    // switched off.
    auto* panel = Engine::FindObjectOfType<Water::PanelDebug>(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->gameObject()->activeInHierarchy());
}

TEST(DebugPanel, AVariantChangeReloadsTheLevelForThisLaunchOnly) {
    MenuRun run({}, {{"debugPanel", "1"}});
    Testing::GameHarness& game = run.game();
    // Tracks the controller of the level being left. Without waiting for it to die, the readiness
    // check could pass at once on the old level, before the reload.
    Engine::WeakRef<Water::GameController> before(Water::GameController::Instance());
    ASSERT_TRUE(game.Tap("DebugVariantC"));
    ASSERT_TRUE(StepUntil(game, [&] { return !before && ShellTesting::LevelReady(); }, 60 * 20));
    EXPECT_EQ(Dorvel::RemoteVars::Get<std::string>("levelVariant"), "c");

    // Capturing starts after the reload, so the log check covers just this tap, which sets both
    // app-open tunables to 0 and must name ones that exist.
    Engine::LogCapture log;
    ASSERT_TRUE(game.Tap("DebugAppOpenOff"));
    EXPECT_EQ(Dorvel::RemoteVars::Get<std::int32_t>("ads_InterOpen_AppResume"), 0);
    EXPECT_EQ(Dorvel::RemoteVars::Get<std::int32_t>("ads_InterOpen_ColdStart"), 0);
    EXPECT_FALSE(log.contains("does not exist"));

    run.Boot({{"debugPanel", "1"}});
    // The same settings boot with variant b again, so the forced c was not stored.
    EXPECT_EQ(Dorvel::RemoteVars::Get<std::string>("levelVariant"), "b");
}

// The host's blocker lies over every screen: no touch gets through until it is released.
TEST(InputBlocker, HoldsOffEveryTouchUntilReleased) {
    MenuRun run([] { ShellTesting::WinMainLevels(1); });
    Testing::GameHarness& game = run.game();
    Qel::QelController::Instance()->DisableInput();
    // The result of the tap is left unchecked; what counts is that Settings has not loaded after
    // 60 frames, the same budget the unblocked tap gets below.
    game.Tap("MenuSettings");
    game.Step(60);
    EXPECT_FALSE(Loaded("Settings"));
    Qel::QelController::Instance()->EnableInput();
    ASSERT_TRUE(game.Tap("MenuSettings"));
    EXPECT_TRUE(StepUntil(game, [] { return Loaded("Settings"); }, 60));
}

// The first visit of main level 4 shows the star tutorial over it with drawing off; its skip hands the
// level back.
TEST(TutorialPopup, TheFourthLevelShowsTheStarTutorialOnce) {
    Testing::GameHarness::Options options;
    options.render = false;
    options.playLevel = 4;
    Testing::GameHarness game(options);
    ASSERT_TRUE(StepUntil(game, [] { return Engine::FindObjectOfType<Water::TutorialController>() != nullptr; }, 120));
    EXPECT_NE(Water::DrawController::Instance()->CurrentDrawMode(), Water::DrawController::DrawMode::Enabled);
    // Leaves time for the skip button, which is not there when the tutorial opens.
    game.Step(40);
    ASSERT_TRUE(game.Tap("Skip"));
    ASSERT_TRUE(StepUntil(game, [] { return !Loaded("TutorialStars"); }, 30));
    // Drawing is checked two frames after the unload, giving the level time to take over again.
    game.Step(2);
    EXPECT_EQ(Water::DrawController::Instance()->CurrentDrawMode(), Water::DrawController::DrawMode::Enabled);
    // The stored flag records that the tutorial has been seen.
    EXPECT_TRUE(SecurePrefs::GetBool("tutorial_stars"));
}

TEST(DebugPanel, SkipOnADontDropLevelRecordsOneStarAndMakesTheNextLevelCurrent) {
    Testing::GameHarness::Options options;
    options.render = false;
    options.play = "dont_drop";
    options.playLevel = 5;
    options.settings["debugPanel"] = "1";
    Testing::GameHarness game(options);
    // Both conditions are needed: a ready level to skip, and a button that has a place on screen
    // to be tapped.
    ASSERT_TRUE(StepUntil(game, [&] { return ShellTesting::LevelReady() && game.CentreOf("DebugSkip"); }, 120));
    ASSERT_TRUE(game.Tap("DebugSkip"));
    auto& progress = Water::LevelDirectory::Instance()->progress();
    // Skipping level 5 stores one star for 5 and moves the current level to 6, both under this
    // mode's own name and not in the main list.
    EXPECT_EQ(progress.GetLevelStars("dont_drop", 5), 1);
    EXPECT_EQ(progress.GetLevelCurrent("dont_drop"), 6);
    EXPECT_FALSE(game.CentreOf("DebugSkip").has_value()) << "the panel closes after a skip";
}

}  // namespace
