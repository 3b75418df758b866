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

// Each level is won by drawing its own hint drawings through the real drawing path...
TEST_P(ShippedLevel, IsWonByItsHints) {
    Testing::GameHarness game(Testing::GameHarness::WithoutDrawing());
    auto text = Engine::Resources::LoadText("Levels/main/" + GetParam());
    ASSERT_TRUE(text.has_value());
    auto r = Water::LevelReplay::Run([&] { game.Step(1); }, *text, {});
    EXPECT_TRUE(r.built);
    EXPECT_TRUE(r.won) << "lost after " << r.simSeconds << " s";
    EXPECT_GE(r.stars, 1);
}

// ...and lost when nothing is drawn: a level that wins by itself is no puzzle.
TEST_P(ShippedLevel, IsLostWithoutDrawing) {
    Testing::GameHarness game(Testing::GameHarness::WithoutDrawing());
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
