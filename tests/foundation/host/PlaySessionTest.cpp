/*
 * Drives the session host on a hand-set clock and hand-set play times, then checks which
 * attribution events it sends, what it stores in SecurePrefs and when a resume closes the session.
 * A test moves time by changing now, playTimeTotal and playTimeActive, calls the host, and reads
 * the outcome from attribution and journal. Both logs grow until cleared, so a test clears them
 * just before the call whose effect it wants to see alone.
 */
#include <gtest/gtest.h>

#include "foundation/launcher/Launchers.h"
#include "tests/foundation/host/HostFixture.h"

using namespace Qel;
using Dorvel::SecurePrefs;
using Dorvel::UtcClock;

namespace {

constexpr std::int64_t kDay = UtcClock::kTicksPerDay;
constexpr std::int64_t kHour = kDay / 24;
constexpr std::int64_t kSecond = UtcClock::kTicksPerSecond;

class PlaySessionTest : public Testing::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // The lambda reads the member on each call, so adding to now moves the host's time at
        // once.
        UtcClock::SetSource([this] { return now; });
        host = MakeHost();
        // Cleared after MakeHost, so nothing recorded while the host was built counts in a test.
        attribution.clear();
        journal.clear();
    }
    std::int64_t now = UtcClock::FromUnixSeconds(1'700'000'000);
    QelController* host = nullptr;
};

TEST_F(PlaySessionTest, RetentionWindowsSendAtMostOneDayEventThenTheGeneralOne) {
    struct Case {
        std::int64_t total;
        std::vector<std::string> sent;
        std::int64_t storedDay;  // -1: nothing stored
    };
    // The rows depend on each other: one host runs them in order and the stored day carries over.
    // The third row sends nothing only because the second already stored day 1, and 1 day 20 hours
    // still divides down to day 1.
    const std::vector<Case> cases = {
        {0, {}, -1},  // the first day equals the missing stored day: nothing at all
        {kDay + kHour, {"af_day_1_retained", "af_days_retained"}, 1},
        {kDay + 20 * kHour, {}, 1},  // the same 24-hour period again
        {2 * kDay, {"af_days_retained"}, 2},
        {7 * kDay + 23 * kHour, {"af_day_7_retained", "af_days_retained"}, 7},
        {8 * kDay, {"af_days_retained"}, 8},  // the 7-day window ended at 8 days
        {30 * kDay, {"af_day_30_retained", "af_days_retained"}, 30},
    };
    for (const auto& c : cases) {
        attribution.clear();
        playTimeTotal = c.total;
        host->TrackRetention();
        EXPECT_EQ(attribution, c.sent) << c.total / kHour << " hours";
        if (c.storedDay < 0) {
            EXPECT_FALSE(SecurePrefs::HasKey("user_launch_day"));
        }
        else EXPECT_EQ(SecurePrefs::GetLong("user_launch_day"), c.storedDay);
    }
}

TEST_F(PlaySessionTest, SessionMilestones) {
    std::vector<int> sentAt;
    // Running to 101 also shows that the call after the last milestone sends nothing.
    for (int n = 1; n <= 101; ++n) {
        attribution.clear();
        host->TrackSession();
        if (!attribution.empty()) sentAt.push_back(n);
    }
    EXPECT_EQ(sentAt, (std::vector<int>{1, 10, 25, 50, 100}));
    EXPECT_EQ(SecurePrefs::GetInt("user_session_index"), 101);
}

TEST_F(PlaySessionTest, AnAbsenceOfMoreThanThreeMinutesClosesTheSession) {
    AdjustLauncher launcher("token");
    launcher.Launch(nullptr);
    host->CreateSession(true);
    ASSERT_EQ(host->currentSessionState, QelController::SessionState::Started);
    // Enough active time for a close, so the length of the absence alone decides both halves of
    // this test.
    playTimeActive = 5 * kSecond;
    int before = SecurePrefs::GetInt("user_session_index");

    host->OnApplicationPause(true);
    now += 3 * 60 * kSecond;  // exactly three minutes
    host->OnApplicationPause(false);
    EXPECT_EQ(SecurePrefs::GetInt("user_session_index"), before) << "exactly 3 minutes keeps the session";

    host->OnApplicationPause(true);
    now += 3 * 60 * kSecond + 1;  // and one tick
    // Cleared between pause and resume, so the clock reset found below must come from the resume.
    journal.clear();
    host->OnApplicationPause(false);
    EXPECT_EQ(SecurePrefs::GetInt("user_session_index"), before + 1) << "a new session was counted";
    EXPECT_EQ(host->currentSessionState, QelController::SessionState::Started);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "reset active clock"), journal.end());
}

TEST_F(PlaySessionTest, AResumeWithoutPauseClosesOnlyWithActiveTime) {
    host->CreateSession(true);
    playTimeActive = kSecond / 2;
    host->OnApplicationPause(false);  // pausedTime unset: a long absence
    EXPECT_EQ(host->currentSessionState, QelController::SessionState::Started);
    EXPECT_TRUE(std::find(journal.begin(), journal.end(), "reset active clock") == journal.end()) << "under 1 s active: kept";
    // The limit is inclusive: half a second keeps the session, exactly one second closes it. The
    // journal was not cleared since SetUp, so the check before this also shows that CreateSession
    // records no reset.
    playTimeActive = kSecond;
    host->OnApplicationPause(false);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "reset active clock"), journal.end());
}

TEST_F(PlaySessionTest, APauseDuringAnAdStillSavesAndTheResumeEndsTheAd) {
    host->IsWatchingAd = true;
    std::int64_t pausedBefore = host->pausedTime;
    host->OnApplicationPause(true);
    EXPECT_EQ(host->pausedTime, pausedBefore);
    EXPECT_TRUE(std::find(journal.begin(), journal.end(), "user properties") == journal.end());
    EXPECT_TRUE(std::filesystem::exists(saveFile())) << "saved while the ad shows";
    now += 10 * 60 * kSecond;
    // Ten minutes away with 100 seconds active would close a session, so an empty journal below
    // can only come from the ad flag.
    playTimeActive = 100 * kSecond;
    host->CreateSession(true);
    journal.clear();
    host->OnApplicationPause(false);
    EXPECT_FALSE(host->IsWatchingAd);
    EXPECT_EQ(host->lastWatchingAd, now);
    EXPECT_TRUE(journal.empty()) << "the absence test is skipped: nothing closed, no clock reset";
}

}  // namespace
