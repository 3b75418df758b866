#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "engine/resources/Resources.h"
#include "puzzle/level/LevelList.h"
#include "puzzle/level/LevelReplay.h"

// Every shipped main level is won by drawing its own hint drawings.
TEST(ShippedLevels, EachIsWonByItsHints) {
    auto list = Water::LevelList::FromResource("Levels/main/list_control");
    ASSERT_TRUE(list.has_value());
    Waterline::GameOptions options;
    options.headless = true;
    Waterline::GameApp app(options);
    int replayed = 0;
    for (const std::string& name : list->levelNames) {
        auto text = Engine::Resources::LoadText("Levels/main/" + name);
        if (!text) continue;  // the list names more levels than are shipped yet
        Water::LevelReplay::Result r = Water::LevelReplay::Run([&] { app.Step(1); }, *text, {});
        EXPECT_TRUE(r.built) << name;
        EXPECT_TRUE(r.won) << name << " lost after " << r.simSeconds << " s";
        EXPECT_GE(r.stars, 1) << name;
        ++replayed;
    }
    EXPECT_GE(replayed, 12);
}
