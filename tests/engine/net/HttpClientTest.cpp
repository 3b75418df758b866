/*
 * Sends real requests from the shared HttpClient to a loopback server and checks how each one
 * ends. Send returns a handle and takes a callback; the callback runs from Poll, so run() keeps
 * the handle, polls until a response is stored and returns it. The fixture registers its routes
 * before the server starts and cancels what is left on the shared client after each test. A last
 * test starts its own TLS server with a self-signed certificate.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <thread>

#include "tests/support/ServerWait.h"
#include "engine/net/HttpClient.h"
#include "tests/support/LoopbackServer.h"

using Engine::HttpClient;
using Engine::HttpRequest;
using Engine::HttpResponse;
using Outcome = Engine::HttpResponse::Outcome;
using Testing::LoopbackServer;

namespace {

// Polls as the frame loop would until the request ended (or the generous limit for a real server passed).
std::optional<HttpResponse> run(HttpRequest request) {
    // Stays empty if the wait runs out, which is why callers assert on the result before reading
    // it.
    std::optional<HttpResponse> got;
    // The handle must live through the wait, because dropping it cancels the request and the
    // callback would never fill the result.
    auto call = HttpClient::Get().Send(std::move(request), [&](const HttpResponse& r) { got = r; });
    Testing::WaitForServer([&] { return got.has_value(); }, [] { HttpClient::Get().Poll(); });
    EXPECT_FALSE(call.running());
    return got;
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.Route("GET", "/day", [](const LoopbackServer::Request&) { return LoopbackServer::Reply{200, R"({"d":5})"}; });
        server.Route("GET", "/broken", [](const LoopbackServer::Request&) { return LoopbackServer::Reply{500, "oops"}; });
        server.Route("GET", "/stall", [](const LoopbackServer::Request&) {
            LoopbackServer::Reply r{200, "late"};
            // Far longer than the 300 ms limit used below, so the timeout comes first.
            r.delaySeconds = 5;
            return r;
        });
        server.Route("GET", "/big", [](const LoopbackServer::Request&) { return LoopbackServer::Reply{200, std::string(5000, 'x')}; });
        server.Route("POST", "/echo", [](const LoopbackServer::Request& in) {
            // Sends the content type back in front of the body, so one string shows that both
            // reached the server.
            return LoopbackServer::Reply{200, in.headers.count("Content-Type") ? in.headers.at("Content-Type") + "|" + in.body : in.body};
        });
        ASSERT_TRUE(server.Start());
    }
    // The client outlives each test, while callbacks hold references to a test's locals, so
    // nothing may stay queued for the next test's polls.
    void TearDown() override { HttpClient::Get().CancelAll(); }
    LoopbackServer server;
};

TEST_F(HttpClientTest, RepliesArriveOnlyThroughPoll) {
    bool called = false;
    auto call = HttpClient::Get().Send(HttpRequest::Get(server.url() + "/day"), [&](const HttpResponse&) { called = true; });
    // Ample time for a loopback reply, so a callback by now could only have come from outside
    // Poll.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(called);  // nothing advances without the frame loop
    EXPECT_TRUE(call.running());

    auto got = run(HttpRequest::Get(server.url() + "/day"));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->outcome, Outcome::Success);
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, R"({"d":5})");

    auto posted = run(HttpRequest::Post(server.url() + "/echo", R"({"a":1})", "application/json"));
    ASSERT_TRUE(posted);
    EXPECT_EQ(posted->body, R"(application/json|{"a":1})");
}

TEST_F(HttpClientTest, FailuresAreReportedByKind) {
    auto broken = run(HttpRequest::Get(server.url() + "/broken"));
    ASSERT_TRUE(broken);
    // A 500 is a full reply with an error status, so it is told apart from failures to get a
    // usable reply, which are ConnectionError.
    EXPECT_EQ(broken->outcome, Outcome::ProtocolError);
    EXPECT_EQ(broken->status, 500);

    HttpRequest slow = HttpRequest::Get(server.url() + "/stall");
    slow.totalTimeoutMs = 300;
    auto stalled = run(slow);
    ASSERT_TRUE(stalled);
    EXPECT_EQ(stalled->outcome, Outcome::ConnectionError);
    EXPECT_TRUE(stalled->timedOut);

    HttpRequest big = HttpRequest::Get(server.url() + "/big");
    big.maxReplyBytes = 1000;
    auto capped = run(big);
    ASSERT_TRUE(capped);
    EXPECT_EQ(capped->outcome, Outcome::ConnectionError);
    // A reply over the cap gives no body at all, not its first 1000 bytes.
    EXPECT_TRUE(capped->body.empty());
    big.maxReplyBytes = 5000;
    EXPECT_TRUE(run(big)->ok());  // exactly at the cap is fine

    // The address is copied while the server runs; after Stop nothing listens there, so the
    // connection is refused at once and timedOut stays false.
    std::string refusedUrl = server.url() + "/day";
    server.Stop();
    auto refused = run(HttpRequest::Get(refusedUrl));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->outcome, Outcome::ConnectionError);
    EXPECT_FALSE(refused->timedOut);
}

TEST_F(HttpClientTest, OnlyHttpAddressesAreFetched) {
    // Covers other schemes, an empty string, a missing scheme, a missing host and a space in the
    // path. Each failure still arrives through the callback, so callers need no second error path.
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "dict://127.0.0.1:1/", "", "127.0.0.1/day",
                            "http://", "http://127.0.0.1/a b"}) {
        SCOPED_TRACE(url);
        auto got = run(HttpRequest::Get(url));
        ASSERT_TRUE(got);
        EXPECT_EQ(got->outcome, Outcome::ConnectionError);
        EXPECT_TRUE(got->body.empty());
    }
}

TEST_F(HttpClientTest, DroppedCallsNeverCallBack) {
    bool called = false;
    {
        auto call = HttpClient::Get().Send(HttpRequest::Get(server.url() + "/day"), [&](const HttpResponse&) { called = true; });
    }
    auto dropped = HttpClient::Get().Send(HttpRequest::Get(server.url() + "/stall"), [&](const HttpResponse&) { called = true; });
    dropped.Cancel();
    EXPECT_EQ(HttpClient::Get().runningCount(), 0);
    // Fifty polls 2 ms apart give a stray callback at least 100 ms to show itself.
    for (int i = 0; i < 50; ++i) {
        HttpClient::Get().Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_FALSE(called);

    // A callback may drop its own handle and send the next request.
    Engine::HttpCall chained;
    int replies = 0;
    chained = HttpClient::Get().Send(HttpRequest::Get(server.url() + "/day"), [&](const HttpResponse&) {
        ++replies;
        // Assigning here replaces the handle of the call whose callback is still running, so the
        // client must cope with that call being dropped in the middle of its own callback.
        chained = HttpClient::Get().Send(HttpRequest::Get(server.url() + "/day"), [&](const HttpResponse&) { ++replies; });
    });
    Testing::WaitForServer([&] { return replies >= 2; }, [] { HttpClient::Get().Poll(); });
    EXPECT_EQ(replies, 2);
}

}  // namespace

namespace {

// A server whose certificate no authority signed: the client must refuse to talk to it.
TEST(HttpsTest, UnverifiablePeersAreRefused) {
    auto dir = std::filesystem::temp_directory_path() / ("waterline-tls-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
    // The -x509 option makes the certificate sign itself, and -nodes leaves the key without a
    // passphrase so the server can load it unattended.
    std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout " + key +
                       " -out " + cert + " >/dev/null 2>&1";
    // A machine without a working openssl command skips the test instead of failing it.
    if (std::system(make.c_str()) != 0) GTEST_SKIP() << "openssl could not make a test certificate";
    LoopbackServer server(cert, key);
    server.Route("GET", "/day", [](const LoopbackServer::Request&) { return LoopbackServer::Reply{200, R"({"d":5})"}; });
    ASSERT_TRUE(server.Start());
    auto got = run(HttpRequest::Get(server.url() + "/day"));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->outcome, Outcome::ConnectionError);
    EXPECT_TRUE(got->body.empty());
    // The handshake fails before any request is written, so the route is never reached.
    EXPECT_EQ(server.count("/day"), 0);  // nothing was asked over the unverified channel
    server.Stop();
    std::filesystem::remove_all(dir);
}

}  // namespace
