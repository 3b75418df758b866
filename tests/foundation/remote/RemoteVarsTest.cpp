/*
 * Checks a registry of variables that are added with a default and a lock flag, then read by id as
 * the type asked for. An id and a name given as a pair are joined into one camel-case id, so both
 * forms reach the same variable. ForceSet changes the value for the current run and also stores it
 * in SecurePrefs, where a later Add finds it unless the variable is locked. Registry and store are
 * both static, so the fixture resets the one and opens the other for each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"

using namespace Dorvel;
using Engine::LogCapture;
using Engine::LogLevel;

namespace {

class RemoteVarsTest : public ::testing::Test {
protected:
    void SetUp() override {
        RemoteVars::Reset();
        ASSERT_TRUE(SecurePrefs::Init("remoteVarsKey16b", "remoteVarsFile16"));
    }
    void TearDown() override {
        RemoteVars::Reset();
        SecurePrefs::Shutdown();
    }
    // A new launch over the same store: the registry starts empty.
    void Relaunch() { RemoteVars::Reset(); }
};

TEST_F(RemoteVarsTest, IdJoinTable) {
    struct Case {
        const char* id;
        const char* name;
        const char* joined;
    };
    // Dots and underscores are dropped and the letter after them is upper-cased, in the id as well
    // as in the name: "a.b" with "c_d" gives "aBCD". One at the end, as in "y.", just falls away,
    // while one that opens the name stays.
    for (auto c : {Case{"ads", "interstitial_repeat", "adsInterstitialRepeat"},
                   Case{"ads", "applovin_max_android_api_level", "adsApplovinMaxAndroidApiLevel"},
                   Case{"a", "_b", "a_b"},  // the name's first character is only upper-cased
                   Case{"a.b", "c_d", "aBCD"}, Case{"x", "y.", "xY"}, Case{"game", "sim_max_duration", "gameSimMaxDuration"},
                   Case{"i", "index", "iIndex"}})  // no locale turns "i" into a dotted capital
        EXPECT_EQ(RemoteVars::ConvertLegacyId(c.id, c.name), c.joined) << c.id << " + " << c.name;
}

TEST_F(RemoteVarsTest, PairAndJoinedIdReachTheSameVariableAndTypesConvert) {
    RemoteVars::Add("ads", "interstitial_delay", 90.0f, true);
    EXPECT_FLOAT_EQ(RemoteVars::Get<float>("adsInterstitialDelay"), 90.0f);
    EXPECT_EQ(RemoteVars::Get<int>("ads", "interstitial_delay"), 90) << "a float default 90 reads as the int 90";
    RemoteVars::Add("three", std::int32_t{3}, true);
    EXPECT_FLOAT_EQ(RemoteVars::Get<float>("three"), 3.0f);
    RemoteVars::Add("half", 2.5f, true);
    LogCapture log;
    // The fraction is not cut off to give 2: the read yields 0 and an error.
    EXPECT_EQ(RemoteVars::Get<int>("half"), 0);
    EXPECT_TRUE(log.contains(LogLevel::Error, "half")) << "a text that is no int is logged, not thrown";
    EXPECT_EQ(RemoteVars::Get<std::string>("nothing"), "");
    EXPECT_TRUE(log.contains(LogLevel::Error, "RemoteVars nothing does not exist."));
}

TEST_F(RemoteVarsTest, GetOrGivesTheRegisteredValueElseTheFallbackWithoutALog) {
    RemoteVars::Add("zero", std::int32_t{0}, true);
    LogCapture log;
    EXPECT_EQ(RemoteVars::GetOr<std::int32_t>("zero", 7), 0) << "a registered 0 is a value, not a missing id";
    EXPECT_EQ(RemoteVars::GetOr<std::int32_t>("missing", 7), 7);
    EXPECT_EQ(RemoteVars::GetOr<std::string>("missing", "1,11"), "1,11");
    EXPECT_EQ(log.count(LogLevel::Error), 0);
}

TEST_F(RemoteVarsTest, ForcedValuesOutliveTheRunOnlyWhenUnlocked) {
    RemoteVars::Add("open", std::int32_t{3}, false);
    RemoteVars::Add("locked", std::int32_t{3}, true);
    // Takes effect at once for both variables, since the lock does not stop a forced value within
    // the run; it matters only after the relaunch below.
    RemoteVars::ForceSet("open", std::int32_t{5});
    RemoteVars::ForceSet("locked", std::int32_t{5});
    EXPECT_EQ(RemoteVars::Get<int>("open"), 5);
    EXPECT_EQ(RemoteVars::Get<int>("locked"), 5);
    // One line per variable, in the order added: id, tab, default. Both still show 3 although they
    // now read as 5.
    EXPECT_EQ(RemoteVars::ListAllVariables(), "open\t3\nlocked\t3\n") << "the listing shows defaults";
    Relaunch();
    // Adding is the point where a stored value is picked up, so the variables have to be
    // registered again after the relaunch; "open" then finds its 5 and "locked" stays at the
    // default 3.
    RemoteVars::Add("open", std::int32_t{3}, false);
    RemoteVars::Add("locked", std::int32_t{3}, true);
    EXPECT_EQ(RemoteVars::Get<int>("open"), 5);
    EXPECT_EQ(RemoteVars::Get<int>("locked"), 3);
    EXPECT_EQ(SecurePrefs::GetString("RemoteVars_locked"), "5") << "stored, but unread by a locked variable";
}

TEST_F(RemoteVarsTest, DuplicatesAndUnknownIdsChangeNothing) {
    LogCapture log;
    EXPECT_TRUE(RemoteVars::Add("x", std::string("first"), true));
    EXPECT_FALSE(RemoteVars::Add("x", std::string("second"), true));
    EXPECT_EQ(RemoteVars::Get<std::string>("x"), "first");
    // No variable has this id, so nothing may reach the store either.
    RemoteVars::ForceSet("ghost", std::int32_t{1});
    EXPECT_FALSE(SecurePrefs::HasKey("RemoteVars_ghost"));
    // One error comes from the second Add and one from the unknown id.
    EXPECT_EQ(log.count(LogLevel::Error), 2);
    RemoteVars::Add("f", 0.1f, false);
    RemoteVars::ForceSet("f", 1.5f);
    EXPECT_EQ(SecurePrefs::GetString("RemoteVars_f"), "1.5");
}

}  // namespace
