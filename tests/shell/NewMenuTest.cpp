/*
 * Runs the whole game with the menu laid over a level and checks what the menu shows, queues and
 * hands over to the player. Tests that need a prepared save write it in MenuRun's first session,
 * and the second boot then reads it as a returning player would. From there they tap buttons by
 * name or call the menu, and step frames until the scene, popup or stored value they expect
 * appears. The save and the controller singletons are shared by all parts of a run, so values are
 * set before the Hide and Show that makes the menu look at them again.
 */
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"
#include "foundation/ui/PopupAlert.h"
#include "puzzle/drawing/DrawController.h"
#include "puzzle/items/Key.h"
#include "rewards/gacha/GachaController.h"
#include "shell/AppController.h"
#include "shell/NewMenuController.h"
#include "shell/ReviewController.h"
#include "shell/TOSController.h"
#include "tests/shell/MenuRun.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/MainResult.h"
#include "tests/support/ServerWait.h"

using Dorvel::SecurePrefs;
using ShellTesting::StepUntil;
using Testing::GameHarness;
using Water::NewMenuController;
using ShellTesting::MenuRun;
using ShellTesting::WinMainLevels;
using ShellTesting::Loaded;

namespace {

// A null component counts as not shown, and an active object under an inactive parent does too.
bool Shows(Engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

TEST(NewMenu, FreshPlayerSeesTheSettingsButtonAloneAndDraws) {
    MenuRun run;
    NewMenuController& menu = run.menu();
    EXPECT_FALSE(menu.IsVisible);
    EXPECT_TRUE(Shows(menu.buttonSettings));
    // The element type is spelled out because a bare braced list is deduced only when every
    // element has exactly the same type.
    for (Engine::Component* hidden : std::initializer_list<Engine::Component*>{
             menu.buttonShop, menu.buttonCosmetic, menu.buttonLevels, menu.buttonChallenge, menu.buttonFreeSpin, menu.tapToPlay, menu.panelGDPR})
        EXPECT_FALSE(Shows(hidden));
    // With no level won, the player can draw at once, without a tap to start.
    EXPECT_EQ(Water::DrawController::Instance()->CurrentDrawMode(), Water::DrawController::DrawMode::Enabled);
    // The old home screen stays out of sight under the menu.
    EXPECT_FALSE(Water::MainController::Instance()->canvas->activeSelf());
}

// Level 1 won through the debug panel's skip: the next level comes up under the full menu; tapping
// hands it to the player with Home and Retry, and Home brings the menu back.
TEST(NewMenu, AfterTheFirstWinTheMenuOpensItsButtonsAndTheLevelCanBeLeftAndRetried) {
    // The debug panel is switched on for the second boot alone; the preparing session never gets
    // these settings.
    MenuRun run({}, {{"debugPanel", "1"}});
    GameHarness& game = run.game();
    ASSERT_TRUE(StepUntil(game, [&] { return game.CentreOf("DebugSkip").has_value(); }, 10));
    ASSERT_TRUE(game.Tap("DebugSkip"));
    // The stars in the save are the proof that the skip counted as a win, so they are awaited
    // before the result screen is passed.
    ASSERT_TRUE(StepUntil(game, [] { return Water::LevelDirectory::Instance()->progress().GetLevelStars(1) > 0; }, 60 * 20));
    ASSERT_TRUE(Testing::PassMainResult(game));
    ASSERT_TRUE(StepUntil(game, [] {
        return ShellTesting::LevelReady() && Water::GameController::Instance()->CurrentLevel() == 2;
    }, 60 * 20));

    // This reference is used until the end of the test, so the menu has to stay the same object
    // through the retry and the return home.
    NewMenuController& menu = run.menu();
    EXPECT_TRUE(menu.IsVisible);
    for (Engine::Component* shown : std::initializer_list<Engine::Component*>{menu.buttonSettings, menu.buttonShop, menu.buttonCosmetic,
                                                                              menu.buttonLevels, menu.tapToPlay})
        EXPECT_TRUE(Shows(shown));
    // One win is too few for these two; the free spin test below wins five levels to see its
    // button.
    EXPECT_FALSE(Shows(menu.buttonFreeSpin));
    EXPECT_FALSE(Shows(menu.buttonChallenge));
    game.Step(2);
    // While the menu is up, strokes must not reach the level, or a tap meant for a button could
    // draw.
    EXPECT_NE(Water::DrawController::Instance()->CurrentDrawMode(), Water::DrawController::DrawMode::Enabled);
    EXPECT_FALSE(game.CentreOf("ButtonRetry").has_value());

    ASSERT_TRUE(game.Tap("TapToPlay"));
    EXPECT_FALSE(menu.IsVisible);
    EXPECT_EQ(Water::DrawController::Instance()->CurrentDrawMode(), Water::DrawController::DrawMode::Enabled);
    ASSERT_TRUE(StepUntil(game, [&] { return game.CentreOf("ButtonRetry") && game.CentreOf("ButtonHome"); }, 60));

    ASSERT_TRUE(game.Tap("ButtonRetry"));
    ASSERT_TRUE(StepUntil(game, [&] { return ShellTesting::LevelReady() && game.CentreOf("ButtonHome"); }, 60 * 10));
    EXPECT_FALSE(menu.IsVisible);  // a retry keeps the level in the player's hands

    ASSERT_TRUE(game.Tap("ButtonHome"));
    // Home unloads nothing for good here: the menu returns over a ready level, and it is still
    // level 2.
    ASSERT_TRUE(StepUntil(game, [&] { return menu.IsVisible && ShellTesting::LevelReady(); }, 60 * 20));
    EXPECT_EQ(Water::GameController::Instance()->CurrentLevel(), 2);
}

// The queue moves on when the scene it opened is gone, whoever unloaded it, so the test closes
// popups by unloading their scenes directly.
TEST(NewMenu, TheQueueOpensOnePopupAtATimeAndMovesOnPastMissingOrUnloadedOnes) {
    // Capturing starts before the run is built, since a missing chest screen is reported while the
    // game boots.
    Engine::LogCapture boot;
    MenuRun run([] {
        // Besides winning level 1 this marks the game as rated, which keeps the review popup out
        // of the queue.
        WinMainLevels(1);
        SecurePrefs::SetInt(Water::Items::Key::kCollectedKeys, 3);
    });
    GameHarness& game = run.game();
    NewMenuController& menu = run.menu();
    // Three keys open the chest first; a build without the chest screen skips it and says so.
    if (Engine::SceneManager::Exists("UnlockChest")) {
        ASSERT_TRUE(StepUntil(game, [] { return Loaded("UnlockChest"); }, 30));
        // A bonus-level offer raised meanwhile waits for the chest to close.
        SecurePrefs::SetInt(Water::Items::Key::kCollectedKeys, 0);
        // The flag is only looked at when the menu is shown, hence the Hide and Show after it. The
        // keys are zeroed first so that this showing does not queue a second chest.
        NewMenuController::ShouldOfferBonusLevel = true;
        menu.Hide();
        menu.Show();
        game.Step(30);
        EXPECT_FALSE(Loaded("BonusLevelOffer"));
        Engine::SceneManager::UnloadSceneAsync("UnlockChest");
        ASSERT_TRUE(StepUntil(game, [] { return Loaded("BonusLevelOffer"); }, 30));
        Engine::SceneManager::UnloadSceneAsync("BonusLevelOffer");
    } else {
        EXPECT_TRUE(boot.contains("UnlockChest"));
    }
    // The queue has to be empty here, or a leftover popup would hold back the three requested
    // below.
    EXPECT_TRUE(StepUntil(game, [&] { return menu.queuedPopups() == 0; }, 30));
    SecurePrefs::SetInt(Water::Items::Key::kCollectedKeys, 0);  // else every showing queues the chest again

    Engine::LogCapture log;
    // The name without a scene goes first on purpose: DailyReward opening within 30 frames proves
    // that it was dropped and did not block the queue.
    menu.RequestLoadScene("NoSuchPopup");
    menu.RequestLoadScene("DailyReward");
    menu.RequestLoadScene("Gacha");
    ASSERT_TRUE(StepUntil(game, [] { return Loaded("DailyReward"); }, 30));
    EXPECT_TRUE(log.contains("NoSuchPopup"));
    game.Step(30);
    EXPECT_FALSE(Loaded("Gacha"));  // the next waits for the first to close

    // Closed while the menu is hidden: the queue still sees it go, and the next opens once the menu shows.
    menu.Hide();
    Engine::SceneManager::UnloadSceneAsync("DailyReward");
    game.Step(10);
    EXPECT_FALSE(Loaded("Gacha"));
    menu.Show();
    ASSERT_TRUE(StepUntil(game, [] { return Loaded("Gacha"); }, 30));
    Engine::SceneManager::UnloadSceneAsync("Gacha");
    EXPECT_TRUE(StepUntil(game, [&] { return menu.queuedPopups() == 0; }, 30));
}

TEST(NewMenu, AFreeSpinWaitsForTheDayServerAndIsTakenOnceADay) {
    Testing::LoopbackServer server;
    // The day in this reply, 5, is the number that must end up in the save once the wheel has
    // paid.
    server.Route("GET", "/day", [](const Testing::LoopbackServer::Request&) {
        return Testing::LoopbackServer::Reply{200, R"({"d":5,"r":3600})"};
    });
    ASSERT_TRUE(server.Start());
    // Without an answer (the shipped address answers nothing) the spin is refused, nothing stored.
    MenuRun run([] { WinMainLevels(5); });
    // Valid only until Boot below, which destroys this run and its menu.
    NewMenuController& menu = run.menu();
    ASSERT_TRUE(Shows(menu.buttonFreeSpin));
    EXPECT_FALSE(menu.isFreeSpinAvailable);
    EXPECT_EQ(menu.buttonFreeSpinTimerText->text(), "00:00:00") << "no load is promised for a day that may never come";
    menu.ClaimFreeSpin();
    EXPECT_TRUE(Water::PopupAlert::IsVisible());
    // The read gives -1 while no day is stored. Together with the empty key on the wheel's
    // controller it shows that a refused claim leaves no trace for a later spin.
    EXPECT_EQ(SecurePrefs::GetLong(NewMenuController::kFreeSpinDayKey), -1);
    EXPECT_TRUE(Water::Rewards::GachaController::freeSpinDayKey.empty());

    // The second boot uses the same folder, so the five wins carry over and only the day service
    // differs.
    run.Boot({{"dayServiceUrl", server.url()}});
    Water::AppController& app = *Water::AppController::Instance();
    // The answer comes through a socket and not after a known number of frames, so this wait is
    // given a step to keep the game running meanwhile.
    ASSERT_TRUE(Testing::WaitForServer([&] { return app.CurrentSubscriptionInfoState() == Water::SubscriptionInfoState::Ready; },
                                       [&] { run.game().Step(); }));
    NewMenuController& again = run.menu();
    // The menu was already up before the answer was waited for; showing it again makes it judge
    // the spin with the day known.
    again.Hide();
    again.Show();
    ASSERT_TRUE(again.isFreeSpinAvailable);
    again.ClaimFreeSpin();
    ASSERT_TRUE(StepUntil(run.game(), [] { return Water::Rewards::GachaController::Instance() != nullptr; }, 30));
    // The offer is withdrawn as soon as the wheel opens, before any day is stored, so the button
    // cannot be claimed twice in between.
    EXPECT_FALSE(again.isFreeSpinAvailable);
    // The wheel stores the real day once it pays; the next showing of the day offers no second spin.
    run.game().Step(30);
    ShellTesting::Click(run.game(), Water::Rewards::GachaController::Instance()->buttonSpin->gameObject());
    ASSERT_TRUE(StepUntil(run.game(), [] { return SecurePrefs::GetLong(NewMenuController::kFreeSpinDayKey) == 5; }, 60 * 10));
    again.Hide();
    again.Show();
    // The stored day 5 equals the server's day 5, so this showing finds the spin taken.
    EXPECT_FALSE(again.isFreeSpinAvailable);
}

TEST(NewMenu, ReviewIsOfferedOnceAndAThreeStarAnswerThanksWithoutTheStore) {
    MenuRun run([] {
        WinMainLevels(2);
        // Must follow WinMainLevels, which sets the same key to true and would suppress the
        // review.
        SecurePrefs::SetBool("rate", false);
    });
    GameHarness& game = run.game();
    NewMenuController& menu = run.menu();
    ASSERT_TRUE(StepUntil(game, [] { return Water::ReviewController::Instance() != nullptr; }, 30));
    // Shown again while it is open: still one copy.
    menu.Hide();
    menu.Show();
    game.Step(5);
    // The scenes are counted one by one because a lookup by name would not reveal a second copy.
    int copies = 0;
    for (const auto& scene : Engine::SceneManager::Instance().scenes())
        if (scene->name() == "Review") ++copies;
    EXPECT_EQ(copies, 1);

    // Emptied first, so that the check after the tap speaks of this answer alone.
    Engine::Platform::ClearOpenedUrls();
    ASSERT_TRUE(game.Tap("Star3"));
    // Stored with the tap itself, and it is what keeps the last showing in this test from offering
    // the review again.
    EXPECT_TRUE(SecurePrefs::GetBool("rate"));
    ASSERT_TRUE(Water::PopupAlert::IsVisible());
    EXPECT_TRUE(Engine::Platform::openedUrls().empty());
    bool thanked = false;
    // More than one box may exist, and a box may lack a title, so each is looked at and the title
    // is tested for null.
    for (Water::PopupAlert* box : Engine::FindObjectsOfType<Water::PopupAlert>())
        thanked = thanked || (box->textTitle && box->textTitle->text() == "Thank You!");
    EXPECT_TRUE(thanked);
    ASSERT_TRUE(StepUntil(game, [] { return !Loaded("Review"); }, 30));
    menu.Hide();
    menu.Show();
    game.Step(5);
    EXPECT_FALSE(Loaded("Review"));
}

// Leaving the terms with the back key counts as accepting them: the key is set right after the
// press, before the scene has gone.
TEST(NewMenu, TheTermsPopupRecordsItsAcceptance) {
    MenuRun run([] { SecurePrefs::DeleteKey(Water::TOSController::kAcceptedKey); });
    GameHarness& game = run.game();
    SecurePrefs::DeleteKey(Water::TOSController::kAcceptedKey);  // the first session sets it at start
    Water::MainController::Instance()->ShowTerms();
    ASSERT_TRUE(StepUntil(game, [] { return Water::TOSController::Instance() != nullptr; }, 30));
    ShellTesting::PressBack(game);
    EXPECT_TRUE(SecurePrefs::GetBool(Water::TOSController::kAcceptedKey));
    EXPECT_TRUE(StepUntil(game, [] { return !Loaded("TOS"); }, 30));
}

}  // namespace
