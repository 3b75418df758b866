#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "tests/support/ServerWait.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "foundation/host/UtcClock.h"
#include "rewards/day/DayService.h"
#include "tests/support/LoopbackServer.h"

using Dorvel::UtcClock;
using Testing::LoopbackServer;
using Water::DayService;
using Water::SubscriptionInfoState;

namespace {

constexpr std::int64_t kSecond = UtcClock::kTicksPerSecond;

// A day service against a loopback day server whose reply the test scripts, on a clock the test moves.
class DayServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        UtcClock::SetSource([this] { return now.load(); });
        server.Route("GET", "/day", [this](const LoopbackServer::Request&) {
            std::lock_guard<std::mutex> lock(replyMutex);
            return reply;
        });
        ASSERT_TRUE(server.Start());
        service = std::make_unique<DayService>(server.url() + "/day");
    }
    void TearDown() override {
        service.reset();
        Engine::HttpClient::Get().CancelAll();
        UtcClock::SetSource(nullptr);
    }
    void Answer(int status, std::string body, double delay = 0) {
        std::lock_guard<std::mutex> lock(replyMutex);
        reply = {status, std::move(body), "application/json", delay};
    }
    // One frame: replies land, then the per-frame polling runs.
    void Frame() {
        Engine::HttpClient::Get().Poll();
        service->Poll();
    }
    // Polls until the running request ended (or the generous limit for a real server passed).
    void Settle() {
        Testing::WaitForServer([&] { return !service->IsRequestRunning(); }, [] { Engine::HttpClient::Get().Poll(); });
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
            Settle();
        }
    }

    std::atomic<std::int64_t> now{UtcClock::FromUnixSeconds(1'577'836'800)};  // 2020-01-01
    std::mutex replyMutex;
    LoopbackServer::Reply reply{200, R"({"d":5,"r":3600})"};
    LoopbackServer server;
    std::unique_ptr<DayService> service;
};

TEST_F(DayServiceTest, ReadyReplyCountsDownToTheNextDay) {
    EXPECT_EQ(service->state(), SubscriptionInfoState::Update);
    EXPECT_LT(service->SubscriptionNextRedeemDuration(), -now.load() / 2);  // hugely negative before any reply
    EXPECT_FALSE(service->TimeToNextDay());
    service->UpdateSubscription(false);  // the first call fetches although the run just began
    service->UpdateSubscription(false);  // the same frame: still one request
    Settle();
    EXPECT_EQ(server.count("/day"), 1);
    ASSERT_EQ(service->state(), SubscriptionInfoState::Ready);
    EXPECT_EQ(service->SubscriptionRedeemDayIndex(), 5);
    EXPECT_EQ(service->SubscriptionNextRedeemDuration(), 3600 * kSecond);
    EXPECT_EQ(service->TimeToNextDay(), 3600 * kSecond);

    now += 30 * kSecond;  // 30 s exactly: fresh enough
    service->UpdateSubscription(false);
    EXPECT_FALSE(service->IsRequestRunning());
    now += 1;  // one tick later it fetches
    service->UpdateSubscription(false);
    EXPECT_TRUE(service->IsRequestRunning());
    Settle();
    service->UpdateSubscription(true);  // forced: whatever the time since the success
    EXPECT_TRUE(service->IsRequestRunning());
    Settle();
    EXPECT_EQ(server.count("/day"), 3);

    // The polling asks again one tick after the next day began, and only then.
    std::int64_t dayBegins = now.load() + 3600 * kSecond;
    now = dayBegins;
    Frames(5);
    EXPECT_EQ(server.count("/day"), 3);
    now = dayBegins + 1;
    Frames(5);
    EXPECT_EQ(server.count("/day"), 4);
    EXPECT_EQ(service->state(), SubscriptionInfoState::Ready);
}

// Every failure ends in Error with the reply learned before kept, and is retried on the next frame
// once, then once a minute: never a request per frame.
TEST_F(DayServiceTest, FailuresRetryOnceAMinute) {
    service->UpdateSubscription(false);
    Settle();
    ASSERT_EQ(service->SubscriptionRedeemDayIndex(), 5);
    struct Case {
        const char* name;
        int status;
        const char* body;
    } cases[] = {
        {"not JSON", 200, "<html>day</html>"},
        {"empty object", 200, "{}"},
        {"not an object", 200, "[5, 3600]"},
        {"texts", 200, R"({"d":"6","r":"3600"})"},
        {"fractions", 200, R"({"d":6.5,"r":3600})"},
        {"huge day", 200, R"({"d":9223372036854775807,"r":3600})"},
        {"past 64 bits", 200, R"({"d":18446744073709551615,"r":3600})"},
        {"negative day", 200, R"({"d":-6,"r":3600})"},
        {"overflowing r", 200, R"({"d":6,"r":922337203685477580})"},
        {"no time left", 200, R"({"d":6,"r":0})"},
        {"server error", 500, R"({"d":6,"r":3600})"},
        {"not found", 404, ""},
    };
    Engine::LogCapture quiet;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Answer(c.status, c.body);
        service = std::make_unique<DayService>(server.url() + "/day");
        int before = server.count("/day");
        service->UpdateSubscription(true);
        Settle();
        EXPECT_EQ(service->state(), SubscriptionInfoState::Error);
        EXPECT_EQ(service->SubscriptionRedeemDayIndex(), 0);
        Frames(1);  // the first failure of a run is retried on the next frame
        EXPECT_EQ(server.count("/day"), before + 2);
        Frames(20);
        now += 60 * kSecond;
        Frames(5);
        EXPECT_EQ(server.count("/day"), before + 2) << "60 s after the retry is not yet more than 60 s";
        now += 1;
        Frames(5);
        EXPECT_EQ(server.count("/day"), before + 3);
        EXPECT_EQ(service->state(), SubscriptionInfoState::Error);
    }

    // A failure keeps the reply learned earlier in the run.
    Answer(200, R"({"d":7,"r":60})");
    service = std::make_unique<DayService>(server.url() + "/day");
    service->UpdateSubscription(true);
    Settle();
    Answer(500, "");
    now += 61 * kSecond;
    Frames(1);
    EXPECT_EQ(service->state(), SubscriptionInfoState::Error);
    EXPECT_EQ(service->SubscriptionRedeemDayIndex(), 7);
}

TEST_F(DayServiceTest, RefusedAndStalledServersEndInError) {
    Engine::LogCapture quiet;
    std::string url = server.url() + "/day";
    Answer(200, R"({"d":5,"r":3600})", 30);  // holds every reply back
    service->UpdateSubscription(false);
    auto began = std::chrono::steady_clock::now();
    Settle();
    double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    EXPECT_EQ(service->state(), SubscriptionInfoState::Error);
    EXPECT_GE(waited, 9.5);
    // Well short of the server's 30 s hold, with room for a busy or sanitised run.
    EXPECT_LT(waited, 29.0) << "the request ends at its 10 s time-out, not when the server answers";
    EXPECT_TRUE(quiet.contains(Engine::LogLevel::Warning, "day service"));
    Answer(200, R"({"d":5,"r":3600})");  // the server recovers
    Frames(1);                            // and the first failure of the run is retried on the next frame
    EXPECT_EQ(service->state(), SubscriptionInfoState::Ready);

    server.Stop();
    service = std::make_unique<DayService>(url);
    service->UpdateSubscription(false);
    Settle();
    EXPECT_EQ(service->state(), SubscriptionInfoState::Error);
    for (const auto& e : quiet.entries()) EXPECT_EQ(e.message.find("127.0.0.1"), std::string::npos) << "hosts are not logged";
}

}  // namespace
