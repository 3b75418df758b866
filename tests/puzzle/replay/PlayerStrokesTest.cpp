#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "puzzle/level/LevelReplay.h"
#include "tests/support/GameHarness.h"

namespace {

// One slide from the peg under the pipe to the glass, drawn in one stroke.
constexpr const char* kSlide =
    R"(Metadata|0 0 0 1 1|{"ink":15,"hints":[{"position":{"x":-3.9,"y":2.1,"z":0},"rotation":0.0,)"
    R"("points":[{"x":0,"y":0},{"x":4.8,"y":-2.05}]}]}|BoardStatic|0 -4 0 1 1|{"size":{"x":10,"y":0.5}}|)"
    R"(Pipe|-3 5.5 0 1 1|{"direction":2,"velocity":0.5,"spawnRadius":0.06,"waterInterval":0.045,"waterCount":90}|)"
    R"(BoardStatic|-3.5 1.6 0 1 1|{"size":{"x":0.5,"y":0.3}}|BoardStatic|0.2 0 0 1 1|{"size":{"x":0.5,"y":0.3}}|)"
    R"(Glass|3 -2.8 0 1 1|)";
// A no-draw zone across the middle of that slide.
constexpr const char* kZone = R"(|DisabledZone1|-1.5 1.05 0 1 1|{"size":{"x":0.6,"y":0.8}})";

struct Case {
    const char* name;
    bool zone;
    bool won;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PlayerStrokes : public ::testing::TestWithParam<Case> {};

// Replayed as a player draws: the first stroke is not turned into the shown hint's line, so a no-draw
// zone cuts it; and with the hints taken away in the frame the stroke starts, it still becomes a line.
TEST_P(PlayerStrokes, CutOnlyByWhatCutsAPlayersStroke) {
    Testing::GameHarness game(Testing::GameHarness::WithoutDrawing());
    Water::LevelReplay::Options options;
    options.tutorialHints = false;
    std::string text = std::string(kSlide) + (GetParam().zone ? kZone : "");
    auto r = Water::LevelReplay::Run([&] { game.Step(1); }, text, options);
    EXPECT_TRUE(r.built);
    EXPECT_EQ(r.won, GetParam().won) << r.why;
}

INSTANTIATE_TEST_SUITE_P(Slide, PlayerStrokes,
                         ::testing::Values(Case{"Open", false, true}, Case{"AcrossANoDrawZone", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
