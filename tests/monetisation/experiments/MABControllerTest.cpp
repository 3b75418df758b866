/*
 * Boots the game against the loopback experiment service and checks both the request it sends and
 * what the reply does to the remote variables. A test scripts the answer first and then calls Run,
 * which returns once the picks have been applied or the wait has failed. After that it reads the
 * delay, the controller's reports and the server's records. The server lives as long as the test,
 * so its records add up over several runs.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/support/ServerWait.h"
#include "engine/core/Log.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"
#include "monetisation/experiments/MABController.h"
#include "shell/AppController.h"
#include "tests/monetisation/experiments/ExperimentServer.h"
#include "tests/support/GameHarness.h"

using Qel::MABController;
using Testing::ExperimentServer;
using Testing::GameHarness;

namespace {

// The picks text goes unchanged between the braces of the one result, so it must be JSON members
// without a leading or trailing comma. A test with two picks joins them with a comma itself.
std::string answer(const std::string& status, const std::string& picks) {
    return R"({"ts":"2026-12-27T18:00:00Z","model_name":"pacing","model_version":"3","experiment_name":"jol_categorical_mab_adoptimization_intslvlntimer",)"
           R"("user_segment":"","request_id":"req-1","status":")" + status + R"(","error":"",)"
           R"("result":[{"arm_id":2,"arm_weight":0.5,"variant":"B","from_cache":false,"picks":{)" + picks + "}}]}";
}
// Two with the unit "m" is 2 * 60 = 120 seconds, the delay tests expect when this pick is
// accepted.
const std::string kTwoMinutes = R"("interstitial.cooldown":{"pick_id":"c2","value":2,"value_unit":"m"})";

// The real game, headless, against the loopback experiment service.
class MABControllerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.Start()); }

    // Boots a game that finds the service; existingUser stores an identity before the request goes out.
    void Run(bool existingUser = false, std::string expName = {}) {
        GameHarness::Options options = GameHarness::WithoutDrawing();
        options.settings = {{"mabServiceUrl", server.url()},
                            {"mabTokenKey", server.tokenKey()},
                            {"mabPublicKey", server.publicKeyXml()},
                            {"adMediationInitDelay", "0.1"}};
        game = std::make_unique<GameHarness>(options);
        // The identity and the experiment name go in after this first step and before the waiting
        // loop, because the request has to carry them.
        game->Step(1);
        if (existingUser) Dorvel::SecurePrefs::SetString("MAB_device_id", "device-42");
        if (!expName.empty()) Dorvel::RemoteVars::ForceSet("expName", expName);
        auto* app = Water::AppController::Instance();
        // Both conditions are needed: tests read the remote variables, which hold the picks only
        // once the app has applied them. The second callback keeps the game stepping while the
        // reply is under way.
        Testing::WaitForServer([&] { return MABController::IsInitialized() && app->hasAppliedMABToRemoteVars; },
                               [&] { game->Step(); });
        // Turns a timed-out wait into a failure. A failed ASSERT leaves only Run, so the calling
        // test still goes on to its own checks.
        ASSERT_TRUE(MABController::IsInitialized());
        ASSERT_TRUE(app->hasAppliedMABToRemoteVars);
    }
    static float Delay() { return Dorvel::RemoteVars::Get<float>("ads", "interstitial_delay"); }
    static bool Reported(const std::string& kind, const std::string& message) {
        // The default value lets reports without a message fail to match instead of throwing.
        for (const auto& r : MABController::reports())
            if (r.kind == kind && r.data.value("message", "") == message) return true;
        return false;
    }

    // Declared before the game, so it is destroyed after it and the service is there for as long
    // as a game runs.
    ExperimentServer server;
    std::unique_ptr<GameHarness> game;
};

TEST_F(MABControllerTest, PickOfTwoMinutesForcesTheDelayForTheRun) {
    server.SetAnswer({answer("ok", kTwoMinutes + R"(,"interstitial.level":{"pick_id":"l6","value":6,"value_unit":""})")});
    Run(false, "cohort-x");
    EXPECT_TRUE(server.problems().empty());
    ASSERT_EQ(server.requests().size(), 1u);
    // A first-session player is a version-2 user; a set experiment name forces the control arm.
    EXPECT_EQ(server.requests()[0].substr(0, 12), R"({"user_id":")");
    // The tail is compared as one piece of text, so the order of the members matters as well as
    // their values.
    EXPECT_NE(server.requests()[0].find(
                  R"(,"ignore_cache":false,"app_version":"0.1.0","user_attributes":{"network":null},"force":"control"})"),
              std::string::npos)
        << server.requests()[0];
    EXPECT_EQ(MABController::Version(), 2);
    EXPECT_FLOAT_EQ(Delay(), 120);
    EXPECT_EQ(Dorvel::RemoteVars::Get<std::int32_t>("interstitial", "min_level"), 6);
    ASSERT_TRUE(MABController::GetResults(MABController::INTERSTITIAL_EXPERIMENT_NAME));
    bool cohort = false;
    // The variant is the "B" that answer() puts into the result, and one matching report is
    // enough.
    for (const auto& r : MABController::reports()) cohort |= r.kind == "cohort" && r.data["variant"] == "B";
    EXPECT_TRUE(cohort);
    EXPECT_TRUE(Reported("debug", "prediction_request"));

    game.reset();  // the tunable is locked: the next launch starts from its default and asks again
    // The unit "s" leaves 45 as it is. A delay of 120 here would mean that the first run's pick
    // had survived the restart.
    server.SetAnswer({answer("ok", R"("interstitial.cooldown":{"pick_id":"c3","value":45,"value_unit":"s"})")});
    Run();
    EXPECT_FLOAT_EQ(Delay(), 45);
}

TEST_F(MABControllerTest, ExistingPlayerSendsTheSixBasicMembers) {
    server.SetAnswer({answer("ok", kTwoMinutes), 0, false, true});  // quoted: decodes the same
    Run(true);
    ASSERT_EQ(server.requests().size(), 1u);
    // The whole text is compared, so an extra member such as user_attributes or force would fail
    // the test.
    EXPECT_EQ(server.requests()[0],
              R"({"user_id":"device-42","app_id":"org.waterline.game","platform":"android","endpoint_name":"categorical_mab",)"
              R"("experiment_name":"jol_categorical_mab_adoptimization_intslvlntimer","ignore_cache":false})");
    EXPECT_EQ(MABController::Version(), 1);
    EXPECT_FLOAT_EQ(Delay(), 120);
}

// A reply that does not check, or picks out of bounds, force nothing; the pacing keeps its default.
TEST_F(MABControllerTest, UncheckedRepliesForceNothing) {
    // A null reported means that no particular event is checked, not that none may be sent. In the
    // overflow case 2147483647 * 60 does not fit in 32 bits. The value 4294967416 is 2^32 + 120,
    // which would pass for a good 120 if it were cut to 32 bits. A bad level also costs the good
    // delay beside it.
    struct Case {
        const char* name;
        ExperimentServer::Answer answer;
        const char* reported;  // an error event the client must send, if any
    } cases[] = {
        {"forged token", {answer("ok", kTwoMinutes), 0, true}, "deserialization_error"},
        {"stale token", {answer("ok", kTwoMinutes), 3600}, "deserialization_error"},
        {"status error", {answer("error", kTwoMinutes)}, nullptr},
        {"unknown unit", {answer("ok", R"("interstitial.cooldown":{"pick_id":"h","value":45,"value_unit":"h"})")}, nullptr},
        {"zero delay", {answer("ok", R"("interstitial.cooldown":{"pick_id":"z","value":0,"value_unit":"s"})")}, nullptr},
        {"negative delay", {answer("ok", R"("interstitial.cooldown":{"pick_id":"n","value":-2,"value_unit":"m"})")}, nullptr},
        {"overflowing minutes", {answer("ok", R"("interstitial.cooldown":{"pick_id":"o","value":2147483647,"value_unit":"m"})")}, nullptr},
        {"level out of range with a good delay",
         {answer("ok", kTwoMinutes + R"(,"interstitial.level":{"pick_id":"l","value":-1,"value_unit":""})")}, nullptr},
        {"value past 32 bits", {answer("ok", R"("interstitial.cooldown":{"pick_id":"b","value":4294967416,"value_unit":"s"})")},
         "deserialization_exception"},
        {"answer not JSON", {"not json"}, "deserialization_exception"},
    };
    Engine::LogCapture quiet;
    for (const auto& c : cases) {
        // Names the case in every failure below, including those raised inside Run.
        SCOPED_TRACE(c.name);
        server.SetAnswer(c.answer);
        Run();
        // The default is 90, while the good pick used in several cases would give 120, so a reply
        // accepted by mistake shows up here.
        EXPECT_FLOAT_EQ(Delay(), 90);
        if (c.reported) {
            EXPECT_TRUE(Reported("error", c.reported));
        }
        // Ends this game before the next Run, which would otherwise build the new one while the
        // old one still exists.
        game.reset();
    }
}

}  // namespace
