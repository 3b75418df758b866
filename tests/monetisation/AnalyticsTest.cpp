/*
 * Checks the analytics hub and the parts around it: payload merging, queueing, play times, app
 * listeners, attribution milestones and the bounded service record. The fixture replaces the clock
 * and the readiness answer with its own fields, so a test moves time or blocks sending by
 * assigning to them. What the hub sends arrives in a list through a listener, in sending order.
 * Hub, store and attribution state is shared by the process, so the fixture and some tests reset
 * it when they finish.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/services/OutsideServices.h"
#include "engine/services/ServiceRecord.h"
#include "foundation/host/UtcClock.h"
#include "foundation/launcher/Launchers.h"
#include "foundation/prefs/SecurePrefs.h"
#include "monetisation/analytics/AdjustExtension.h"
#include "monetisation/analytics/AppAnalytics.h"
#include "monetisation/analytics/Tracker.h"
#include "tests/support/EngineTest.h"

using Dorvel::SecurePrefs;
using Dorvel::UtcClock;
using Qel::Tracker;

namespace {

// Works around a false overlap warning of GCC 12 on "text" + std::to_string(n).
std::string numbered(const char* prefix, std::size_t n) {
    std::string out(prefix);
    out += std::to_string(n);
    return out;
}

// A bare runtime with an open store, a settable clock and a hub whose readiness the test controls.
class AnalyticsTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id keeps test processes that run side by side out of each other's folder;
        // removing it first clears what an aborted run with the same id left.
        folder = std::filesystem::temp_directory_path() / ("waterline-analytics-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        Engine::Platform::SetDataDirOption(folder.string());
        // Closes a store that may still be open, so that Init opens one in the new folder.
        SecurePrefs::Shutdown();
        ASSERT_TRUE(SecurePrefs::Init("analyticsTestKey", "analyticsFileKey"));
        Tracker::ResetRun();
        // The clock, the readiness test and the listener all capture this fixture, which is why
        // TearDown resets the hub and the clock source before the fixture is destroyed.
        UtcClock::SetSource([this] { return now; });
        Tracker::AddReadinessTest([this] { return ready; });
        Tracker::onEventLogged().AddListener([this](const std::string& n, const Tracker::Payload& p) { seen.push_back({n, p}); });
    }
    void TearDown() override {
        Tracker::ResetRun();
        UtcClock::SetSource(nullptr);
        // The store is closed before its folder is deleted.
        SecurePrefs::Shutdown();
        EngineTest::TearDown();
        Engine::Platform::SetDataDirOption("");
        std::filesystem::remove_all(folder);
    }
    // Runs one frame after asking for the hub, so that it has started before a test logs.
    void StartHub() {
        Tracker::Instance();
        Frames(1);
    }

    std::filesystem::path folder;
    // In ticks of 100 nanoseconds. It stands still unless a test changes it, which makes the play
    // times exact.
    std::int64_t now = 638'000'000'000'000'000;
    bool ready = true;
    std::vector<std::pair<std::string, Tracker::Payload>> seen;
};

// Payloads merge from left to right: "a" is first "1", then replaced by "two", while "b" is simply
// added.
TEST_F(AnalyticsTest, LaterPayloadsWinAndEveryValueIsText) {
    StartHub();
    Tracker::Log("e", {{{"a", "1"}}, {{"a", "two"}, {"b", "5"}}});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].second.at("a"), "two");
    EXPECT_EQ(seen[0].second.at("b"), "5");
}

// Queued events leave in order with the values of their moment, only at a flush once the hub is ready,
// and the queue never grows past its bound.
TEST_F(AnalyticsTest, TheQueueKeepsOrderWaitsForAReadyFlushAndIsBounded) {
    ready = false;
    StartHub();
    // PayloadBasic is evaluated here, while the events are being queued, so they carry the order
    // numbers 1 to 3 however late they are sent.
    for (int i = 0; i < 3; ++i) Tracker::Log(numbered("q", i), {Tracker::PayloadBasic()});
    Tracker::FlushLogQueue();
    EXPECT_TRUE(seen.empty());
    ready = true;
    Tracker::Log("direct");
    ASSERT_EQ(seen.size(), 1u) << "an event logged while ready goes at once; the queue waits for a flush";
    Tracker::FlushLogQueue();
    ASSERT_EQ(seen.size(), 4u);
    // Index 0 holds "direct", which overtook the queue, so q0 to q2 are found at 1 to 3.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(seen[i + 1].first, numbered("q", i));
        EXPECT_EQ(seen[i + 1].second.at("sendTrackEventOrder"), numbered("", i + 1));
    }
    ready = false;
    // Five more than fit: x0 to x4 are pushed out and x5 becomes the oldest one left.
    for (std::size_t i = 0; i < Tracker::kMaxQueuedEvents + 5; ++i) Tracker::Log(numbered("x", i));
    EXPECT_EQ(Tracker::queuedCount(), Tracker::kMaxQueuedEvents);
    ready = true;
    seen.clear();
    Tracker::FlushLogQueue();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().first, "x5") << "the oldest waiting events were dropped";
}

TEST_F(AnalyticsTest, PlayTimesAreHoursWithTwoDecimalsAndTheTotalNeverTrailsTheActiveTime) {
    StartHub();
    // Restarts the measurement at the current clock value, so only the time added below counts.
    Tracker::ForceResetInstantiateTime();
    SecurePrefs::SetLong(Tracker::PrefsActiveTime, 0);
    // 5,400,000,000 ticks are 540 seconds, and 540 / 3600 gives the 0.15 hours expected below.
    now += 5'400'000'000;  // 9 minutes
    auto p = Tracker::PayloadBasic();
    EXPECT_EQ(p.at("playtimeActive"), "0.15");
    // A clock moved back before the first session: the total is the active time.
    SecurePrefs::SetLong(Tracker::PrefsFirstSessionTime, now + 100 * UtcClock::kTicksPerSecond);
    // The first session lies 100 seconds in the future, so the plain difference would be negative.
    EXPECT_EQ(Tracker::PlayTimeTotal(), SecurePrefs::GetLong(Tracker::PrefsActiveTime));
    EXPECT_EQ(Tracker::Decimal(2.0 / 3.0), "0.67");
    EXPECT_EQ(Tracker::Decimal3(2.0 / 3.0), "0.667");
}

TEST_F(AnalyticsTest, TheAppListenersAddLevelStarsAndForwardLevelAchievements) {
    StartHub();
    Qel::AppAnalytics::AttachListeners();
    SecurePrefs::SetLong("legacy_level", 7);
    SecurePrefs::SetLong("star", 300);
    auto p = Tracker::PayloadBasic();
    EXPECT_EQ(p.at("level"), "7");
    EXPECT_EQ(p.at("currentTotalStar"), "300");
    // With 100 levels at three stars each the maximum is 300, so 300 stars give "1" and 299 give
    // "0".
    Qel::AppAnalytics::hooks().mainLevelCount = [] { return std::int64_t{100}; };
    Tracker::Payload props;
    Qel::AppAnalytics::AddUserProperties(props);
    EXPECT_EQ(props.at("user.maxStar"), "1");
    SecurePrefs::SetLong("star", 299);
    // Reuses the same payload, so the call also has to overwrite the "1" from before.
    Qel::AppAnalytics::AddUserProperties(props);
    EXPECT_EQ(props.at("user.maxStar"), "0");
    Qel::AppAnalytics::hooks() = {};

    auto& social = Engine::SocialNetwork::Get();
    social.Reset();
    social.Init(nullptr);
    Tracker::Log("unlockLevel.12");
    // Without a level number there is nothing to report as an achievement, so just the first of
    // the two events is forwarded.
    Tracker::Log("unlockLevel");
    ASSERT_EQ(social.events().size(), 1u);
    EXPECT_EQ(social.events()[0].name, "fb_mobile_level_achieved");
    EXPECT_EQ(social.events()[0].parameters.at("fb_level"), "12");
    EXPECT_EQ(social.events()[0].parameters.at("Variant"), "A");
    social.Reset();
}

// Names and tokens alternate on the lines that aren't blank, with surrounding spaces trimmed.
// "lonely" comes last with no token after it, which leaves two entries.
TEST_F(AnalyticsTest, TheEventTableIsReadLowerCasedAndALastNameWithoutTokenIsIgnored) {
    auto t = Qel::AdjustExtension::ParseTable("Af_Level_Attempt\n  tok1  \n\nsecond\ntok2\nlonely\n");
    EXPECT_EQ(t.size(), 2u);
    EXPECT_EQ(t.at("af_level_attempt"), "tok1");
    EXPECT_EQ(t.at("second"), "tok2");
    EXPECT_FALSE(t.count("lonely"));
}

// Each milestone goes once, in ascending order, and the stored step keeps it from going again.
TEST_F(AnalyticsTest, PlayTimeMilestonesGoOnceEach) {
    // Attribution events carry the token rather than the name, so each milestone gets a token that
    // tells it apart.
    Qel::AdjustExtension::SetTable({{"af_playtime_5minutes", "t5"}, {"af_playtime_30minutes", "t30"}, {"af_playtime_60minutes", "t60"},
                                    {"af_playtime_120minutes", "t120"}, {"af_playtime_180minutes", "t180"}});
    struct Case {
        std::int64_t stored, minutes;
        std::vector<std::string> sent;
        std::int64_t after;
    };
    // From 0, 65 minutes passes the marks 5, 30 and 60 and stores 60, the last mark reached, not
    // 65. Exactly 180 minutes already counts as reached, and 4 minutes sends nothing and leaves
    // the step at 0.
    const Case cases[] = {
        {0, 65, {"t5", "t30", "t60"}, 60},
        {60, 130, {"t120"}, 120},
        {120, 180, {"t180"}, 180},
        {180, 500, {}, 180},
        {0, 4, {}, 0},
    };
    Qel::AdjustLauncher launcher("app");
    launcher.Launch(nullptr);
    for (const Case& c : cases) {
        // Empties the recorded events so that each row is compared with its own alone.
        Engine::Attribution::Get().Reset();
        SecurePrefs::SetLong(Qel::AdjustExtension::PrefsPlaytime, c.stored);
        // A minute is 600,000,000 ticks.
        Qel::AdjustExtension::CheckPlayTime(c.minutes * 600'000'000);
        std::vector<std::string> sent;
        for (auto& e : Engine::Attribution::Get().events()) sent.push_back(e.token);
        EXPECT_EQ(sent, c.sent) << c.stored << " then " << c.minutes << " minutes";
        EXPECT_EQ(SecurePrefs::GetLong(Qel::AdjustExtension::PrefsPlaytime), c.after);
    }
    Qel::AdjustLauncher::ResetRun();
    Engine::Attribution::Get().Reset();
    Qel::AdjustExtension::SetTable({});
}

// Past its size limit the record drops its oldest lines and keeps the newest readable.
TEST_F(AnalyticsTest, TheServiceRecordIsBoundedAndKeepsTheNewestLines) {
    Engine::ServiceRecord::SetMaxBytes(4096);
    // 200 entries exceed 4096 bytes, so the early ones have to be dropped along the way.
    for (int i = 0; i < 200; ++i) Engine::ServiceRecord::Write("test", numbered("e", i), {{"i", std::to_string(i)}});
    EXPECT_LE(std::filesystem::file_size(Engine::ServiceRecord::Path()), 4096u);
    auto all = Engine::ServiceRecord::ReadAll();
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all.back().event, "e199");
    EXPECT_NE(all.front().event, "e0");
    EXPECT_EQ(all.back().parameters.front(), (std::pair<std::string, std::string>{"i", "199"}));
    // The limit is static and would otherwise stay at 4096 for later tests in this process.
    Engine::ServiceRecord::SetMaxBytes(Engine::ServiceRecord::kDefaultMaxBytes);
}

}  // namespace
