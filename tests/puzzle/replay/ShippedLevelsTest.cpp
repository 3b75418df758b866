#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "puzzle/level/LevelList.h"
#include "puzzle/level/LevelReplay.h"
#include "tests/support/GameHarness.h"

namespace {

// The shipped main levels in play order, read once when the tests are listed.
std::vector<std::string> ShippedLevelNames() {
    std::vector<std::string> names;
    if (auto list = Water::LevelList::FromResource("Levels/main/list_control"))
        for (const std::string& name : list->levelNames)
            if (Engine::Resources::Exists("Levels/main/" + name)) names.push_back(name);
    return names;
}

class ShippedLevel : public ::testing::TestWithParam<std::string> {};

// The game boots with no level open and the replay opens the level, as levelcheck plays it: with the
// first level open before it and drawing off, some belt levels were lost where levelcheck and a
// rendered run win them.
Testing::GameHarness::Options Replaying() {
    Testing::GameHarness::Options options = Testing::GameHarness::WithoutDrawing();
    options.play.clear();
    return options;
}

// Each level is won with three stars by drawing its own hint drawings through the real drawing path, as
// a player draws them: only the first level is the tutorial, whose first stroke across the shown hint
// becomes its line...
TEST_P(ShippedLevel, IsWonByItsHints) {
    Testing::GameHarness game(Replaying());
    auto text = Engine::Resources::LoadText("Levels/main/" + GetParam());
    ASSERT_TRUE(text.has_value());
    Water::LevelReplay::Options options;
    options.tutorialHints = GetParam() == "level_1";
    auto r = Water::LevelReplay::Run([&] { game.Step(1); }, *text, options);
    EXPECT_TRUE(r.built);
    EXPECT_TRUE(r.won) << "lost after " << r.simSeconds << " s";
    EXPECT_EQ(r.stars, 3);
}

// ...and also when the hint is shown and traced, as a player who paid for it does: the stroke becomes the
// hint's own line, drawn whole through what a player's stroke would be cut by.
TEST_P(ShippedLevel, IsWonTracingTheShownHint) {
    Testing::GameHarness game(Replaying());
    auto text = Engine::Resources::LoadText("Levels/main/" + GetParam());
    ASSERT_TRUE(text.has_value());
    Water::LevelReplay::Options options;
    options.tutorialHints = true;
    auto r = Water::LevelReplay::Run([&] { game.Step(1); }, *text, options);
    EXPECT_TRUE(r.won) << "lost after " << r.simSeconds << " s";
    EXPECT_EQ(r.stars, 3);
}

// ...and lost when nothing is drawn: a level that wins by itself is no puzzle.
TEST_P(ShippedLevel, IsLostWithoutDrawing) {
    Testing::GameHarness game(Replaying());
    auto text = Engine::Resources::LoadText("Levels/main/" + GetParam());
    ASSERT_TRUE(text.has_value());
    Water::LevelReplay::Options options;
    options.drawHints = false;
    auto r = Water::LevelReplay::Run([&] { game.Step(1); }, *text, options);
    EXPECT_FALSE(r.won);
}

INSTANTIATE_TEST_SUITE_P(Main, ShippedLevel, ::testing::ValuesIn(ShippedLevelNames()),
                         [](const auto& info) { return info.param; });

TEST(ShippedLevels, AtLeastTwelveShip) { EXPECT_GE(ShippedLevelNames().size(), 12u); }

}  // namespace
