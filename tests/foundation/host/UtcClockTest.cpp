/*
 * Checks how UTC times are read from text, which service settings are refused, and where the
 * game's clock starts. Times are compared as tick counts that begin at year 1, with Unix seconds
 * converted through FromUnixSeconds. The last test runs whole games one after the other, since the
 * clock they set is shared by the process.
 */
#include <gtest/gtest.h>

#include "engine/config/Settings.h"
#include "foundation/host/ServiceSettings.h"
#include "foundation/host/UtcClock.h"
#include "tests/support/GameHarness.h"

using Dorvel::UtcClock;

namespace {

TEST(UtcClockTest, ReadsIso8601UtcTimes) {
    const std::int64_t christmasEve = UtcClock::FromUnixSeconds(1'577'178'000);  // 2019-12-24T09:00:00Z
    // An empty optional means the text must be refused. A date alone reads as midnight:
    // 1'577'145'600 is 32,400 seconds, or nine hours, before christmasEve. The only zones taken
    // are Z in either case and +00:00, and 29 February passes in 2020 but not in 2019.
    struct Case {
        const char* text;
        std::optional<std::int64_t> ticks;
    } cases[] = {
        {"2019-12-24T09:00:00Z", christmasEve},
        {"2019-12-24t09:00:00z", christmasEve},
        {"2019-12-24T09:00:00+00:00", christmasEve},
        {"2019-12-24T09:00:00.25Z", christmasEve + UtcClock::kTicksPerSecond / 4},
        {"2019-12-24", UtcClock::FromUnixSeconds(1'577'145'600)},
        {"1970-01-01T00:00:00Z", UtcClock::kUnixEpochTicks},
        {"0001-01-01T00:00:00Z", 0},
        {"2020-02-29T00:00:00Z", UtcClock::FromUnixSeconds(1'582'934'400)},
        {"2019-02-29T00:00:00Z", std::nullopt},
        {"2019-12-24T09:00:00", std::nullopt},  // no zone: not a UTC time
        {"2019-12-24T09:00:00+01:00", std::nullopt},
        {"2019-13-01T00:00:00Z", std::nullopt},
        {"2019-12-24T24:00:00Z", std::nullopt},
        {"2019-12-24T09:00:00.Z", std::nullopt},
        {"0000-01-01", std::nullopt},
        {"tomorrow", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(UtcClock::ParseIso8601(c.text), c.ticks) << c.text;
}

TEST(UtcClockTest, ServiceSettingsRefuseBadValues) {
    Engine::Settings s;
    Dorvel::AddServiceSettingRules(s);
    EXPECT_TRUE(s.Set("dayServiceUrl", "http://127.0.0.1:8080"));
    EXPECT_FALSE(s.Set("dayServiceUrl", "file:///etc/passwd"));
    EXPECT_FALSE(s.Set("mabServiceUrl", "ftp://example.org"));
    // Empty text is accepted here although ParseIso8601 gives nothing for it.
    EXPECT_TRUE(s.Set("clockStartUtc", ""));
    EXPECT_FALSE(s.Set("clockStartUtc", "next tuesday"));
    EXPECT_FALSE(s.Set("mabTokenKey", "short"));
    EXPECT_FALSE(s.Set("mabPublicKey", "<RSAKeyValue><Modulus>AQAB</Modulus></RSAKeyValue>"));
    // A refused Set leaves the earlier value in place; the file address did not replace it.
    EXPECT_EQ(s.Get("dayServiceUrl"), "http://127.0.0.1:8080");
}

// The game's clock starts at the setting and runs with the frames (fixed 1/60 s headless).
TEST(UtcClockTest, GameClockStartsFromTheSetting) {
    Testing::GameHarness::Options options = Testing::GameHarness::WithoutDrawing();
    options.settings["clockStartUtc"] = "2019-12-24T09:00:00Z";
    {
        Testing::GameHarness game(options);
        // Sixty frames of 1/60 s make one second; the bounds allow from zero to two.
        game.Step(60);
        std::int64_t elapsed = UtcClock::NowTicks() - UtcClock::FromUnixSeconds(1'577'178'000);
        EXPECT_GE(elapsed, 0);
        EXPECT_LE(elapsed, 2 * UtcClock::kTicksPerSecond);
    }
    // Built only after the block has destroyed the first game, so the two never hold the clock
    // together. A clock still running from 2019 would fail the check, as 1'577'178'000 lies well
    // below 1'700'000'000.
    Testing::GameHarness plain(Testing::GameHarness::WithoutDrawing());
    EXPECT_GT(UtcClock::NowTicks(), UtcClock::FromUnixSeconds(1'700'000'000));  // the system clock again
}

}  // namespace
