/*
 * Checks the level lists, level files and thumbnails that ship as resources against each other.
 * The raw lists are read first, on their own; the later tests go through a catalogue that has
 * removed some levels for a variant, and compare its numbering, chapter counts and file paths with
 * fixed values. Adding, removing or renaming a shipped level therefore means updating the numbers
 * here.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/resources/Resources.h"
#include "puzzle/level/LevelCatalog.h"
#include "puzzle/level/LevelList.h"

using Water::LevelCatalog;
using Water::LevelList;
using Water::LevelListTunables;

namespace {

// Hands over both lists, then validates with the variant set. The order matters, since validation
// works on the lists already given and yields the numbering the tests read.
LevelCatalog ShippedCatalog(const std::string& variant) {
    LevelCatalog catalog;
    catalog.SetLists(LevelList::FromResource("Levels/main/list_control"), LevelList::FromResource("Levels/main/list_c"));
    LevelListTunables tunables;
    tunables.levelVariant = variant;
    catalog.ValidateMainLevelList(tunables);
    return catalog;
}

}  // namespace

// Both shipped list assets name level_1..level_200 in play order, each with its file and its preview.
TEST(ShippedLists, BothVariantsNameAllTwoHundredLevelsInOrder) {
    for (const char* path : {"Levels/main/list_control", "Levels/main/list_c"}) {
        auto list = LevelList::FromResource(path);
        ASSERT_TRUE(list.has_value()) << path;
        EXPECT_EQ(list->levelClass, "main");
        ASSERT_EQ(list->LevelCount(), 200) << path;
        for (int i = 1; i <= 200; ++i) {
            const std::string name = "level_" + std::to_string(i);
            // Level numbers start at 1 and the vector at 0, so level 1 sits at index 0.
            EXPECT_EQ(list->levelNames[static_cast<size_t>(i - 1)], name) << path;
            EXPECT_TRUE(Engine::Resources::Exists("Levels/main/" + name)) << name;
            EXPECT_TRUE(Engine::Resources::Exists("Levels/main/Thumbs/" + name + ".png")) << name;
        }
    }
    // The count is a separate text asset and has to agree with the length of the lists.
    auto count = Engine::Resources::LoadText("Levels/main/count");
    ASSERT_TRUE(count.has_value());
    EXPECT_EQ(std::stoi(*count), 200);
}

// The playable numbering after the boss and challenge files (and, in variant "b", the first nine) leave.
TEST(ShippedLists, NumberingAfterRemoval) {
    struct Case {
        const char* variant;
        int count;
        int level;
        const char* name;
    } cases[] = {
        {"b", 168, 1, "level_10"},   {"b", 168, 42, "level_51"},  {"b", 168, 43, "level_53"},
        {"b", 168, 86, "level_100"}, {"b", 168, 87, "level_102"}, {"b", 168, 168, "level_200"},
        {"c", 177, 1, "level_1"},    {"c", 177, 52, "level_53"},  {"c", 177, 95, "level_100"},
        {"c", 177, 177, "level_200"},
    };
    // In "b" the first nine files are gone, so level_51 is number 51 - 9 = 42. Number 43 is
    // level_53, which shows that level_52 was taken out as well. In "c" the first nine stay, so
    // the same level_53 is number 43 + 9 = 52, and the totals differ by the same nine: 177 - 168.
    for (const Case& c : cases) {
        LevelCatalog catalog = ShippedCatalog(c.variant);
        EXPECT_EQ(catalog.LevelCount(), c.count) << c.variant;
        EXPECT_EQ(*catalog.mainLevelList().GetLevelName(c.level), c.name) << c.variant << " level " << c.level;
    }
    // A partly filled last chapter counts as one: at ten levels each, 168 levels need 17 chapters
    // and 177 need 18.
    EXPECT_EQ(ShippedCatalog("b").ChapterCount(), 17);
    EXPECT_EQ(ShippedCatalog("c").ChapterCount(), 18);
}

// Boss and challenge levels load their main files by number, and those files ship.
TEST(ShippedLists, BossAndChallengeFilesExist) {
    LevelCatalog catalog = ShippedCatalog("b");
    EXPECT_EQ(*catalog.LevelPath("challenge", 1), "Levels/main/level_131");
    EXPECT_EQ(*catalog.LevelPath("boss", 2), "Levels/main/level_81");
    for (int boss = 1; boss <= 5; ++boss)
        EXPECT_TRUE(Engine::Resources::Exists(*catalog.LevelPath("boss", boss))) << boss;
    for (int challenge = 1; challenge <= catalog.TotalChallengeLevels(); ++challenge)
        EXPECT_TRUE(Engine::Resources::Exists(*catalog.LevelPath("challenge", challenge))) << challenge;
}
