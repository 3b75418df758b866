/*
 * Checks how the catalogue turns a raw list of level names into the list that is played, and how
 * boss, challenge and chapter numbers relate to it. SetLists supplies the control list and the
 * list for variant C; ValidateMainLevelList then picks one by variant and takes out the levels
 * reserved for other modes. Lookups by number depend on that result, so validation comes before
 * them. Level numbers count from 1 throughout.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "puzzle/level/LevelCatalog.h"

using Water::LevelCatalog;
using Water::LevelList;
using Water::LevelListTunables;

namespace {

// A main list of level_1 .. level_200 in order, as both variants' assets.
LevelList MainList(int count = 200) {
    LevelList list;
    list.levelClass = "main";
    for (int i = 1; i <= count; ++i) list.levelNames.push_back("level_" + std::to_string(i));
    return list;
}

bool Has(const LevelList& list, const std::string& name) {
    return std::find(list.levelNames.begin(), list.levelNames.end(), name) != list.levelNames.end();
}

// Builds a catalogue that is already validated. Only the second list carries level_c_extra, so a
// test can tell from that name which of the two was chosen.
LevelCatalog Catalog(const std::string& variant, bool boss = true) {
    LevelCatalog catalog;
    LevelList c = MainList();
    c.levelNames.push_back("level_c_extra");
    catalog.SetLists(MainList(), c);
    LevelListTunables t;
    t.levelVariant = variant;
    t.bossLevelEnabled = boss;
    catalog.ValidateMainLevelList(t);
    return catalog;
}

}  // namespace

TEST(LevelCatalog, VariantBDropsFirstNineBossAndChallengeLevelsKeepingOrder) {
    LevelCatalog catalog = Catalog("b");
    const LevelList& list = catalog.mainLevelList();
    for (int i = 1; i <= 9; ++i) EXPECT_FALSE(Has(list, "level_" + std::to_string(i)));
    for (int boss : {52, 81, 85, 94, 64}) EXPECT_FALSE(Has(list, "level_" + std::to_string(boss)));
    // The first six characters, the prefix, are cut off and replaced by the lower-case one that
    // the list uses.
    for (const char* c : LevelCatalog::kChallengeLevels)
        EXPECT_FALSE(Has(list, "level_" + std::string(c).substr(6))) << c;
    // The subtraction leaves 168 and holds only because the three groups do not overlap; a level
    // in two of them would be removed once but counted twice.
    EXPECT_EQ(list.LevelCount(), 200 - 9 - 5 - 18);
    // With the first nine gone, position 1 holds level_10: a position in the list is not the
    // number in the name.
    EXPECT_EQ(*list.GetLevelName(1), "level_10");
    // Compares the numbers, not the names, because as text level_100 would sort before level_20.
    EXPECT_TRUE(std::is_sorted(list.levelNames.begin(), list.levelNames.end(), [](const auto& a, const auto& b) {
        return std::stoi(a.substr(6)) < std::stoi(b.substr(6));
    }));
    EXPECT_EQ(catalog.TotalChallengeLevels(), 18);
    EXPECT_EQ(catalog.challengeLevels().front(), "level_131");
}

TEST(LevelCatalog, VariantIsCaseInsensitiveAndCKeepsTheFirstNine) {
    EXPECT_EQ(Catalog("B").mainLevelList().levelNames, Catalog("b").mainLevelList().levelNames);
    LevelCatalog c = Catalog("C");
    EXPECT_TRUE(Has(c.mainLevelList(), "level_1"));
    EXPECT_TRUE(Has(c.mainLevelList(), "level_c_extra"));
    EXPECT_EQ(c.LevelVariant(), "c");
    LevelCatalog noBoss = Catalog("a", false);  // any other variant uses the control list
    EXPECT_TRUE(Has(noBoss.mainLevelList(), "level_52"));
    EXPECT_TRUE(Has(noBoss.mainLevelList(), "level_1"));
    // Switching the bosses off leaves the challenge levels out all the same.
    EXPECT_FALSE(Has(noBoss.mainLevelList(), "level_131"));
}

TEST(LevelCatalog, RebuildingStartsAgainFromTheAsset) {
    LevelCatalog catalog = Catalog("b");
    auto first = catalog.mainLevelList().levelNames;
    LevelListTunables t;
    // Replaces the first boss. Filtering the previous result instead of the supplied list would
    // leave level_52 missing along with level_77.
    t.bossLevels[0] = "77";
    catalog.ValidateMainLevelList(t);
    EXPECT_FALSE(Has(catalog.mainLevelList(), "level_77"));
    EXPECT_TRUE(Has(catalog.mainLevelList(), "level_52"));  // the old boss 1 is back
    EXPECT_EQ(catalog.ConvertFromBossLevelToMainLevel(1), 77);
    // Default tunables give the same list as variant b with bosses on, so the very first result
    // must return.
    catalog.ValidateMainLevelList(LevelListTunables{});
    EXPECT_EQ(catalog.mainLevelList().levelNames, first);
}

TEST(LevelCatalog, BossAndChallengeLevelsMapToMainFiles) {
    LevelCatalog catalog = Catalog("b");
    // Challenge and boss numbers are looked up in their own ladders and lead to files of the main
    // folder. A flip level keeps its number, and a main level goes through the filtered list,
    // where the first is level_10.
    EXPECT_EQ(*catalog.LevelPath("challenge", 1), "Levels/main/level_131");
    EXPECT_EQ(*catalog.LevelPath("boss", 2), "Levels/main/level_81");
    EXPECT_EQ(*catalog.LevelPath("flip", 3), "Levels/flip/level_3");
    EXPECT_EQ(*catalog.LevelPath("main", 1), "Levels/main/level_10");

    Engine::LogCapture log;
    std::vector<std::string> verbose;
    // The sink is static and this lambda refers to a local vector, so it has to be reset before
    // the test ends, or a later validation would write to a dead object.
    LevelCatalog::verboseSink = [&](const std::string& line) { verbose.push_back(line); };
    LevelListTunables t;
    t.bossLevels[0] = "77";
    t.bossLevels[2] = "no number here";
    catalog.ValidateMainLevelList(t);
    LevelCatalog::verboseSink = nullptr;
    // A boss whose text holds no number maps to file 1.
    EXPECT_EQ(catalog.ConvertFromBossLevelToMainLevel(3), 1);
    EXPECT_TRUE(Has(catalog.mainLevelList(), "level_85"));  // a boss without a number removes nothing
    EXPECT_FALSE(Has(catalog.mainLevelList(), "level_77"));
    EXPECT_EQ(verbose, (std::vector<std::string>{"Added Boss Level (1): 77", "Added Boss Level (2): 81",
                                                 "Error Adding Boss Level: BossLevel_003 = no number here",
                                                 "Added Boss Level (2): 94", "Added Boss Level (2): 64"}));
    EXPECT_EQ(catalog.ConvertFromChallengeLevelToMainLevel(19), 1);  // outside the ladder: logged, file 1
}

TEST(LevelCatalog, ReadsLevelNumbersFromBothForms) {
    // The text and the number expected from it, nullopt where there is none. A number may stand
    // between underscores, as in a_7_b, and leading zeros do not count, so 052 is 52. Digits
    // running into letters, as in 12abc, are not a number.
    struct Case {
        const char* text;
        std::optional<std::int64_t> number;
    } cases[] = {{"52", 52}, {"ClassicLevel_052", 52}, {"Level_131", 131}, {"Level_x", std::nullopt},
                 {"", std::nullopt}, {"a_7_b", 7}, {"12abc", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(LevelCatalog::ReadLevelNumber(c.text), c.number) << c.text;
}

TEST(LevelList, NamesClampPastTheEndAndRefuseLevelsBelowOne) {
    LevelList list = MainList(181);
    Engine::LogCapture log;
    EXPECT_FALSE(list.GetLevelName(0).has_value());
    EXPECT_FALSE(list.GetLevelName(-3).has_value());
    // One error for each of the two refused calls. Clamping is for the upper end only: 181 + 5 =
    // 186 gives the last level.
    EXPECT_EQ(log.count(Engine::LogLevel::Error), 2);
    EXPECT_EQ(*list.GetLevelName(list.LevelCount() + 5), "level_181");
    EXPECT_FALSE(LevelList{}.GetLevelName(1).has_value());  // an empty list has no levels at all

    LevelCatalog catalog;
    catalog.SetLists(list, list);
    LevelListTunables t;
    // Variant c keeps the first nine and the bosses are off, so the challenge levels are the only
    // ones removed. Of the 18, two lie beyond 181, which leaves 181 - 16 = 165.
    t.levelVariant = "c";
    t.bossLevelEnabled = false;
    catalog.ValidateMainLevelList(t);
    EXPECT_EQ(catalog.LevelCount(), 181 - 16);  // challenge files 184 and 196 are not in this list
    LevelList other;  // names the removals never touch
    other.levelClass = "main";
    for (int i = 1; i <= 181; ++i) other.levelNames.push_back("piece_" + std::to_string(i));
    LevelCatalog chapters;
    chapters.SetLists(other, other);
    chapters.ValidateMainLevelList(t);
    EXPECT_EQ(chapters.LevelCount(), 181);
    EXPECT_EQ(chapters.ChapterCount(), 19);
}
