/*
 * Runs the game headless and checks that pausing it schedules a daily reminder in the
 * notifications file, and that resuming withdraws it. Each test boots the game, may ask the
 * loopback server for the day, waits for the reply, then sends a pause and reads the file back
 * from disk. The fixture's tick counter drives the clock, so the expected fire time is exact.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "tests/support/ServerWait.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"
#include "engine/resources/Json.h"
#include "engine/services/Notifications.h"
#include "foundation/host/UtcClock.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"
#include "shell/AppController.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LoopbackServer.h"

using Dorvel::UtcClock;
using Testing::GameHarness;
using Testing::LoopbackServer;
using Water::AppController;
using Water::SubscriptionInfoState;

namespace {

constexpr std::int64_t kSecond = UtcClock::kTicksPerSecond;

// The real game, headless, against a loopback day server, on a clock the test holds still.
class DailyReminderTest : public ::testing::Test {
protected:
    // The clock source reads the fixture's counter on each call, so a test moves time just by
    // adding ticks to it.
    void SetUp() override {
        UtcClock::SetSource([this] { return now; });
        server.Route("GET", "/day", [](const LoopbackServer::Request&) { return LoopbackServer::Reply{200, R"({"d":5,"r":3600})"}; });
        ASSERT_TRUE(server.Start());
    }
    // The game goes first, while the clock source still works; the source captures this fixture
    // and must not outlive it.
    void TearDown() override {
        game.reset();
        UtcClock::SetSource(nullptr);
    }
    AppController& Boot(bool newHomeScreen, bool level4Open) {
        GameHarness::Options options = GameHarness::WithoutDrawing();
        options.settings["dayServiceUrl"] = server.url();
        game = std::make_unique<GameHarness>(options);
        game->Step(2);
        if (newHomeScreen) Dorvel::RemoteVars::ForceSet("HomeScreen", std::int32_t{1});
        if (level4Open) Dorvel::SecurePrefs::SetInt("legacy_level_3", 1);
        return *AppController::Instance();
    }
    // Frames until the day service left Update (or the generous limit for a real server passed).
    void AwaitReply(AppController& app) {
        // An Error state or the time limit ends the wait too, so callers assert Ready afterwards.
        Testing::WaitForServer([&] { return app.CurrentSubscriptionInfoState() != SubscriptionInfoState::Update; },
                               [&] { game->Step(); });
    }
    // A file that cannot be opened counts as no reminders.
    Engine::Json ScheduledFile() {
        std::ifstream in(game->dataDir() / Engine::Notifications::kFileName);
        if (!in) return Engine::Json::array();
        return Engine::Json::parse(in, nullptr, false)["scheduled"];
    }

    std::int64_t now = UtcClock::FromUnixSeconds(1'577'836'800);  // 2020-01-01 00:00:00 UTC
    LoopbackServer server;
    std::unique_ptr<GameHarness> game;
};

TEST_F(DailyReminderTest, PauseWithADayReplyLeavesOneReminderDueAtTheNextDay) {
    AppController& app = Boot(true, true);
    app.UpdateSubscription(false);
    AwaitReply(app);
    ASSERT_EQ(app.CurrentSubscriptionInfoState(), SubscriptionInfoState::Ready);
    EXPECT_EQ(app.SubscriptionRedeemDayIndex(), 5);

    now += 600 * kSecond;  // ten minutes later the player leaves
    Engine::Runtime::Get().SendPause(true);
    Engine::Json scheduled = ScheduledFile();
    ASSERT_EQ(scheduled.size(), 1u);
    EXPECT_EQ(scheduled[0]["id"], 0);
    EXPECT_EQ(scheduled[0]["title"], "Waterline");
    EXPECT_EQ(scheduled[0]["body"], "Claim your daily reward now!");
    // The due time counts from the reply, not from the pause: at 00:10:00 there are 3000 of the
    // 3600 seconds left, which still gives 01:00:00.
    EXPECT_EQ(scheduled[0]["fireUnixSeconds"], 1'577'836'800 + 3600);
    EXPECT_EQ(scheduled[0]["fireTimeUtc"], "2020-01-01T01:00:00Z");

    Engine::Runtime::Get().SendPause(false);  // back: the reminder is withdrawn
    EXPECT_TRUE(ScheduledFile().empty());
    Engine::Runtime::Get().SendPause(true);  // and a second departure schedules one again, not two
    EXPECT_EQ(ScheduledFile().size(), 1u);
}

TEST_F(DailyReminderTest, NoReminderWithoutAReplyOrItsConditions) {
    // Each row withholds exactly one of the three conditions, so a reminder that appears points to
    // the gate that let it through.
    struct Case {
        const char* name;
        bool newHome, level4, reply;
    } cases[] = {
        {"no day reply yet", true, true, false},
        {"old home screen", false, true, true},
        {"level 4 locked", true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AppController& app = Boot(c.newHome, c.level4);
        if (c.reply) {
            app.UpdateSubscription(false);
            AwaitReply(app);
            // Without this, a failed reply could be what keeps the reminder away, and the row
            // would prove nothing about its own condition.
            ASSERT_EQ(app.CurrentSubscriptionInfoState(), SubscriptionInfoState::Ready);
        }
        Engine::Runtime::Get().SendPause(true);
        EXPECT_TRUE(ScheduledFile().empty());
        EXPECT_TRUE(Engine::Notifications::Get().scheduled().empty());
        // Boot builds the new harness before its assignment frees the old one, so without this
        // reset two games would briefly exist together.
        game.reset();
    }
}

}  // namespace
