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

enum class Drawing { None, AsPlayer, TracingShownHint };

// As a player draws the answer, only the first level is the tutorial, whose first stroke across the
// shown hint becomes its line; tracing the shown hint, as a player who paid for it does, every stroke
// becomes the hint's own line, drawn whole through what a player's stroke would be cut by.
Water::LevelReplay::Result Play(Testing::GameHarness& game, const std::string& name, Drawing drawing) {
    auto text = Engine::Resources::LoadText("Levels/main/" + name);
    EXPECT_TRUE(text.has_value()) << name;
    if (!text) return {};
    Water::LevelReplay::Options options;
    options.drawHints = drawing != Drawing::None;
    options.tutorialHints = drawing == Drawing::TracingShownHint || name == "level_1";
    return Water::LevelReplay::Run([&] { game.Step(1); }, *text, options);
}

// In one game, as a player plays them one after another: each level is won with three stars by drawing
// its own hint drawings through the real drawing path, as a player draws them and tracing the shown hint,
// and lost when nothing is drawn; the chapter's first level, played again after all the others, ends
// exactly as it did in the fresh game.
TEST_P(ShippedChapter, PlaysAsDesignedInOneGame) {
    Testing::GameHarness game(Replaying());
    const std::vector<std::string>& levels = GetParam().levels;
    Water::LevelReplay::Result first;
    for (const std::string& name : levels) {
        Water::LevelReplay::Result r = Play(game, name, Drawing::AsPlayer);
        EXPECT_TRUE(r.built) << name;
        EXPECT_TRUE(r.won) << name << " lost after " << r.simSeconds << " s";
        EXPECT_EQ(r.stars, 3) << name;
        if (&name == &levels.front()) first = r;
    }
    for (const std::string& name : levels) {
        Water::LevelReplay::Result r = Play(game, name, Drawing::TracingShownHint);
        EXPECT_TRUE(r.won) << name << " lost tracing the shown hint after " << r.simSeconds << " s";
        EXPECT_EQ(r.stars, 3) << name << " traced";
    }
    for (const std::string& name : levels) EXPECT_FALSE(Play(game, name, Drawing::None).won) << name << " won without drawing";

    Water::LevelReplay::Result again = Play(game, levels.front(), Drawing::AsPlayer);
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
