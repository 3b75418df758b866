#include <gtest/gtest.h>

#include <string>

#include "puzzle/level/GameClassRegistry.h"
#include "puzzle/level/LevelReplay.h"
#include "tests/support/GameHarness.h"

namespace {

// One slide from the peg under the pipe to the glass; its hint is left out, so only an answer that
// the class plays itself can win it.
constexpr const char* kNoHint =
    R"(Metadata|0 0 0 1 1|{"ink":15,"hints":[]}|BoardStatic|0 -4 0 1 1|{"size":{"x":10,"y":0.5}}|)"
    R"(Pipe|-3 5.5 0 1 1|{"direction":2,"velocity":0.5,"spawnRadius":0.06,"waterInterval":0.045,"waterCount":90}|)"
    R"(BoardStatic|-3.5 1.6 0 1 1|{"size":{"x":0.5,"y":0.3}}|BoardStatic|0.2 0 0 1 1|{"size":{"x":0.5,"y":0.3}}|)"
    R"(Glass|3 -2.8 0 1 1|)";

class ReplayAnswers : public ::testing::Test {
protected:
    // A class with the main rules and the given replay answer.
    void Register(Water::ReplayAnswer answer) {
        Water::GameClassRegistry::GameClass probe = *Water::GameClassRegistry::Find("main");
        probe.replay = std::move(answer);
        Water::GameClassRegistry::Register("replay_probe", std::move(probe));
        options.gameClass = "replay_probe";
        options.tutorialHints = false;
    }
    Water::LevelReplay::Result Run() { return Water::LevelReplay::Run([&] { game.Step(1); }, kNoHint, options); }

    Testing::GameHarness game{Testing::GameHarness::WithoutDrawing()};
    Water::LevelReplay::Options options;
};

// The class's answer is played in place of the hints, and only when the replay answers the level.
TEST_F(ReplayAnswers, PlayedInPlaceOfTheHintsAndOnlyWhenAnswering) {
    int plays = 0;
    Register({[&](const Water::ReplayContext& c) {
                  ++plays;
                  return Water::ReplayPointer::Drag(c, {-3.9f, 2.1f}, {0.9f, 0.05f}, c.strokeSteps);
              },
              nullptr});
    auto answered = Run();
    EXPECT_TRUE(answered.won) << answered.why;
    options.drawHints = false;
    auto bare = Run();
    EXPECT_FALSE(bare.won);
    EXPECT_EQ(plays, 1);
}

// A judge decides a level that does not end by itself, also when nothing is played, and its loss is
// a loss by the rules.
TEST_F(ReplayAnswers, AJudgeDecidesEvenWithoutAnAnswerPlayed) {
    int frames = 0;
    int verdict = 1;
    Register({[](const Water::ReplayContext& c) { return Water::ReplayPointer::Wait(c, 5); },
              [&] { return ++frames > 30 ? verdict : 0; }});
    options.drawHints = false;
    EXPECT_TRUE(Run().won);
    frames = 0;
    verdict = 2;
    auto lost = Run();
    EXPECT_FALSE(lost.won);
    EXPECT_EQ(lost.why, "the level failed by its rules");
}

}  // namespace
