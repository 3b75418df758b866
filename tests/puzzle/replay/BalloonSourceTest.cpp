#include <gtest/gtest.h>

#include <string>

#include "puzzle/level/LevelReplay.h"
#include "tests/support/GameHarness.h"

namespace {

// A balloon over a spike, its water running off the tilted spike toward a glass at `glassX`: no pipe.
std::string BalloonOnly(const std::string& glassX) {
    return R"(Metadata|0 0 0 1 1|{"ink":10,"hints":[]}|BoardStatic|-0.19 0.671 330 1 1|{"size":{"x":1.2,"y":0.3}}|)"
           R"(Spike|0 1 330 1 1||Balloon|-0.15 2.9 0 1 1|{"count":60}|Glass|)" + glassX + R"( -2 0 1 1||)"
           R"(BoardStatic|)" + glassX + R"( -3.12 0 1 1|{"size":{"x":2.0,"y":0.34}})";
}

// A balloon holds water as a pipe does: a level whose only source is a balloon is judged by its glass,
// and when lost the replay tells why, instead of blaming a missing pipe.
TEST(BalloonSource, ALevelWithOnlyABalloonIsJudgedByItsGlass) {
    struct Case {
        const char* glassX;
        bool won;
        const char* why;
    };
    for (const Case& c : {Case{"2.1", true, ""}, Case{"0", false, "the level failed by its rules"}}) {
        Testing::GameHarness game(Testing::GameHarness::WithoutDrawing());
        Water::LevelReplay::Options options;
        options.drawHints = false;
        auto r = Water::LevelReplay::Run([&] { game.Step(1); }, BalloonOnly(c.glassX), options);
        EXPECT_TRUE(r.built) << c.glassX;
        EXPECT_EQ(r.won, c.won) << c.glassX;
        EXPECT_EQ(r.why, c.why) << c.glassX;
    }
}

}  // namespace
