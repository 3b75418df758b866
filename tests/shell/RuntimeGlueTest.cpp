/*
 * Checks how the app controller and its neighbours react to events from outside: cloud requests,
 * in-app messages, a resume from the background and new remote variables. Each test boots the game
 * without drawing, waits until the level is ready, calls the entry point directly and reads the
 * outcome from message boxes, the wallet, loaded scenes or recorded analytics. Message boxes stay
 * open until closed, so a test takes each one before it causes the next.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "foundation/host/QelController.h"
#include "foundation/localization/Localization.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"
#include "foundation/ui/PopupAlert.h"
#include "monetisation/ads/QelAds.h"
#include "monetisation/analytics/PublisherAnalytics.h"
#include "shell/AppController.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

using namespace ShellTesting;
using Water::AppController;
using Water::PopupAlert;

// Gives each test a freshly booted game of its own, already past the level's start-up.
class RuntimeGlue : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<Testing::GameHarness>(Testing::GameHarness::WithoutDrawing());
        ASSERT_TRUE(StepUntil(*game, LevelReady, 300));
        app = AppController::Instance();
    }
    // The text of the newest message box, which is then closed.
    std::string TakeBox() {
        // The last box found is treated as the newest. With none open the result is an empty
        // string, so a comparison with an expected text fails without touching a null box.
        auto boxes = Engine::FindObjectsOfType<PopupAlert>();
        if (boxes.empty()) return "";
        PopupAlert* box = boxes.back();
        std::string message = box->textMessage->text();
        box->Close();
        // One frame lets the closing take effect before the next box is looked for.
        game->Step();
        return message;
    }
    std::unique_ptr<Testing::GameHarness> game;
    // Borrowed from the running game, so it is valid only as long as the harness above.
    AppController* app = nullptr;
};

// The cloud here takes nothing and holds nothing: each operation says so and the store stays.
TEST_F(RuntimeGlue, CloudOperationsEndInTheirErrorBoxes) {
    // Compared once at the end, so a single count covers all three operations.
    auto before = Dorvel::SecurePrefs::count();
    app->SaveToCloud();
    EXPECT_EQ(TakeBox(), Dorvel::Localization::GetText("cloud_save_error"));
    app->LoadFromCloud();
    EXPECT_EQ(TakeBox(), Dorvel::Localization::GetText("cloud_load_no_data"));
    app->DeleteSaveFromCloud();
    EXPECT_EQ(TakeBox(), "Failed to delete your progress, please try again later");
    EXPECT_EQ(Dorvel::SecurePrefs::count(), before);
    EXPECT_FALSE(PopupAlert::IsVisible());
}

TEST_F(RuntimeGlue, InAppMessagesGrantCoinsAndFollowDeepLinks) {
    std::int64_t coins = AppController::Coins();
    // The same object is passed to every call and gathers what each message granted; that is why a
    // missing "water" entry later shows that no skin was given.
    Engine::Json event = Engine::Json::object();
    // A reward of zero changes no balance and opens no box.
    app->ProcessNotification(event, {{"promoType", "COINS"}, {"coinRewardAmount", 0}});
    EXPECT_EQ(AppController::Coins(), coins);
    EXPECT_FALSE(PopupAlert::IsVisible());
    app->ProcessNotification(event, {{"promoType", "COINS"}, {"coinRewardAmount", 50}});
    EXPECT_EQ(AppController::Coins(), coins + 50);
    EXPECT_EQ(event["coinRewardAmount"], 50);
    EXPECT_NE(TakeBox().find("50"), std::string::npos);

    app->ProcessNotification(event, {{"promoType", "SKIN"}, {"water", "no-such-skin"}, {"glass", ""}});
    EXPECT_FALSE(event.contains("water")) << "unknown skins grant nothing";

    app->ProcessNotification(event, {{"promoType", "DEEPLINK"}, {"deeplinkDestination", "Shop"}});
    EXPECT_EQ(event["deeplinkDestination"], "Shop");
    EXPECT_TRUE(StepUntil(*game, [] { return Engine::SceneManager::GetSceneByName("Shop") != nullptr; }, 60));
    EXPECT_TRUE(app->isShopOpen());
    // Following the link must leave input enabled, or the player could not use the shop.
    EXPECT_TRUE(Qel::QelController::Instance()->IsInputEnabled());
}

}  // namespace

namespace {

// A resume with the home screen past its start-up asks for the app-open ad, which then shows, its
// wait covered by the home screen's app-open preloader; a second resume within the cooldown asks for nothing. The clock runs with the frames, so that the
// grace period and the cooldown are counted in frames.
TEST(RuntimeGlueResume, ResumeShowsTheAppOpenAd) {
    Testing::GameHarness::Options options = Testing::GameHarness::WithoutDrawing();
    options.settings = {{"clockStartUtc", "2026-01-05T09:00:00Z"}, {"adDuration", "1"}};
    Testing::GameHarness game(options);
    ASSERT_TRUE(StepUntil(game, LevelReady, 300));
    auto* host = Qel::QelController::Instance();
    auto* ads = Qel::QelAds::Instance();
    // One frame runs while paused. None runs after the resume, so the preloader is checked before
    // the game can step again.
    auto resume = [&] {
        game.app().runtime().SendPause(true);
        game.Step();
        game.app().runtime().SendPause(false);
    };
    // Both conditions are needed before the first resume: inside the grace period it would not
    // bring up an ad.
    ASSERT_TRUE(StepUntil(game, [&] { return host->IsImportantSDKsInitialized && !ads->IsInAdGracePeriod(); }, 60 * 10));
    Engine::GameObject* preloader = Water::MainController::Instance()->interOpenPreloader;
    ASSERT_NE(preloader, nullptr);
    resume();
    EXPECT_TRUE(preloader->activeSelf()) << "the wait for the ad is covered";
    ASSERT_TRUE(StepUntil(game, [&] { return ads->IsWatchingAd(); }, 60 * 8)) << "the app-open ad shows";
    EXPECT_FALSE(preloader->activeSelf());
    // The grace period has to run out again, so that only the cooldown can be what holds back the
    // second ad.
    ASSERT_TRUE(StepUntil(game, [&] { return !ads->IsWatchingAd() && !ads->IsInAdGracePeriod(); }, 60 * 10));
    resume();
    // This wait is meant to fail: it steps through all 300 frames to show that no ad starts in
    // them.
    EXPECT_FALSE(StepUntil(game, [&] { return ads->IsWatchingAd(); }, 60 * 5)) << "within the cooldown";
}

// The remote-variable listener reports the experiment cohort only for a named experiment.
TEST_F(RuntimeGlue, TheRemoteVariableListenerReportsTheCohort) {
    struct Case {
        const char* name;
        const char* cohort;
        bool reported;
    };
    // A name of one blank is treated like an empty one, even though a cohort is set in both cases.
    for (const Case& c : {Case{" ", "x", false}, Case{"", "x", false}, Case{"jol_test", "variant_b", true}}) {
        Dorvel::RemoteVars::ForceSet("expName", std::string(c.name));
        Dorvel::RemoteVars::ForceSet("expCohort", std::string(c.cohort));
        // Clears what earlier events left, so that a cohort found below was sent by this round's
        // update.
        Qel::PublisherAnalytics::ResetRun();
        Qel::QelController::Instance()->onRemoteVarsUpdated.Invoke();
        const auto& sent = Qel::PublisherAnalytics::sent();
        auto found = std::find_if(sent.begin(), sent.end(), [](const auto& s) { return s.event == "abCohort"; });
        // Asserted, not just expected, because the lines below read through the iterator and need
        // it to point at an event.
        ASSERT_EQ(found != sent.end(), c.reported) << "\"" << c.name << "\"";
        if (c.reported) {
            EXPECT_EQ(found->name, c.name);
            EXPECT_EQ(found->data["cohort"], c.cohort);
        }
    }
}

}  // namespace
