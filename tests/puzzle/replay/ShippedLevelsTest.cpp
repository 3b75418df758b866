#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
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

// The levels in runs of ten, as the chapters hold them; each run is played in one game.
struct Chapter {
    std::vector<std::string> levels;
};

void PrintTo(const Chapter& chapter, std::ostream* out) {
    if (!chapter.levels.empty()) *out << chapter.levels.front() << " to " << chapter.levels.back();
}

std::vector<Chapter> ShippedChapters() {
    std::vector<Chapter> chapters;
    std::vector<std::string> names = ShippedLevelNames();
    for (std::size_t i = 0; i < names.size(); i += 10)
        chapters.push_back({std::vector<std::string>(names.begin() + static_cast<long>(i),
                                                     names.begin() + static_cast<long>(std::min(names.size(), i + 10)))});
    return chapters;
}

class ShippedChapter : public ::testing::TestWithParam<Chapter> {};

// The game boots with no level open and the replay opens the level, as levelcheck plays it: with the
// first level open before it and drawing off, some belt levels were lost where levelcheck and a
// rendered run win them.
Testing::GameHarness::Options Replaying() {
    Testing::GameHarness::Options options = Testing::GameHarness::WithoutDrawing();
    options.play.clear();
    return options;
}

Water::LevelReplay::Result Play(Testing::GameHarness& game, const std::string& name, bool draw) {
    auto text = Engine::Resources::LoadText("Levels/main/" + name);
    EXPECT_TRUE(text.has_value()) << name;
    if (!text) return {};
    Water::LevelReplay::Options options;
    options.drawHints = draw;
    // Only the first level is the tutorial, whose first stroke across the shown hint becomes its line;
    // every other answer is drawn as a player draws it.
    options.tutorialHints = name == "level_1";
    return Water::LevelReplay::Run([&] { game.Step(1); }, *text, options);
}

// In one game, as a player plays them one after another: each level is won by drawing its own hint
// drawings through the real drawing path and lost when nothing is drawn, and the chapter's first level,
// played again after all the others, ends exactly as it did in the fresh game.
TEST_P(ShippedChapter, PlaysAsDesignedInOneGame) {
    Testing::GameHarness game(Replaying());
    const std::vector<std::string>& levels = GetParam().levels;
    Water::LevelReplay::Result first;
    for (const std::string& name : levels) {
        Water::LevelReplay::Result r = Play(game, name, true);
        EXPECT_TRUE(r.built) << name;
        EXPECT_TRUE(r.won) << name << " lost after " << r.simSeconds << " s";
        EXPECT_GE(r.stars, 1) << name;
        if (&name == &levels.front()) first = r;
    }
    for (const std::string& name : levels) EXPECT_FALSE(Play(game, name, false).won) << name << " won without drawing";

    Water::LevelReplay::Result again = Play(game, levels.front(), true);
    EXPECT_EQ(again.won, first.won) << levels.front();
    EXPECT_EQ(again.stars, first.stars) << levels.front();
    EXPECT_EQ(again.dropsInGlass, first.dropsInGlass) << levels.front();
    EXPECT_FLOAT_EQ(again.simSeconds, first.simSeconds) << levels.front();
}

INSTANTIATE_TEST_SUITE_P(Main, ShippedChapter, ::testing::ValuesIn(ShippedChapters()), [](const auto& info) {
    return "levels_" + std::to_string(info.index * 10 + 1) + "_to_" + std::to_string(info.index * 10 + info.param.levels.size());
});

TEST(ShippedLevels, AtLeastTwelveShip) { EXPECT_GE(ShippedLevelNames().size(), 12u); }

}  // namespace
