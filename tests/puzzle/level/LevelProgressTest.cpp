/*
 * Pins down how LevelProgress maps level classes, numbers, stars and play time onto keys in
 * SecurePrefs, and how it reads them back to decide what is unlocked. The fixture opens and clears
 * the store, fills a catalogue with forty main levels, and closes the store after each test. The
 * tests then drive the progress object and compare both its answers and the raw stored keys, so a
 * changed key name or a missing write shows up here.
 */
#include <gtest/gtest.h>

#include "foundation/prefs/SecurePrefs.h"
#include "puzzle/level/LevelCatalog.h"
#include "puzzle/level/LevelProgress.h"

using Dorvel::SecurePrefs;
using Water::LevelCatalog;
using Water::LevelProgress;

namespace {

class LevelProgressTest : public ::testing::Test {
protected:
    // Init has to succeed before the store can be used, and Clear drops whatever an earlier test
    // wrote. Both catalogue slots get the same forty names, so the results don't depend on which
    // list is picked.
    void SetUp() override {
        ASSERT_TRUE(SecurePrefs::Init("0123456789abcdef", "fedcba9876543210"));
        SecurePrefs::Clear();
        Water::LevelList list;
        list.levelClass = "main";
        for (int i = 1; i <= 40; ++i) list.levelNames.push_back("piece_" + std::to_string(i));
        catalog.SetLists(list, list);
        catalog.ValidateMainLevelList({});
    }
    void TearDown() override { SecurePrefs::Shutdown(); }

    LevelCatalog catalog;
    // Must stay below catalog: members are built in declaration order, and this one takes the
    // catalogue in its constructor.
    LevelProgress progress{catalog};
};

TEST_F(LevelProgressTest, KeysFollowTheLevelKeyFamily) {
    EXPECT_EQ(LevelProgress::GetLevelPrefsKey("main"), "legacy_level");
    EXPECT_EQ(LevelProgress::GetLevelPrefsKey("main", "12"), "legacy_level_12");
    EXPECT_EQ(LevelProgress::GetLevelPrefsKey("boss"), "level_boss");
    EXPECT_EQ(LevelProgress::GetLevelPrefsKey("flip", "1_playtime"), "level_flip_1_playtime");
    // The number is padded to at least three digits behind "10": 7 becomes "10" + "007", while
    // 1234 keeps its four digits.
    EXPECT_EQ(LevelProgress::MainLevelID(7), "10007");
    EXPECT_EQ(LevelProgress::MainLevelID(1234), "101234");

    // Has to come before the CurrentLevel call, because that read itself creates the key.
    EXPECT_FALSE(SecurePrefs::HasKey("legacy_level"));
    EXPECT_EQ(progress.CurrentLevel(), 1);
    EXPECT_EQ(SecurePrefs::GetLong("legacy_level"), 1);  // the first read stores 1
    progress.ChooseLevel("flip", 4);
    EXPECT_EQ(SecurePrefs::GetLong("level_flip"), 4);
    // Returns the new running total rather than the amount added: 2.5, then 2.5 + 1.0 = 3.5.
    EXPECT_FLOAT_EQ(progress.IncrementLevelPlaytime("flip", 1, 2.5f), 2.5f);
    EXPECT_FLOAT_EQ(progress.IncrementLevelPlaytime("flip", 1, 1.0f), 3.5f);
    EXPECT_FLOAT_EQ(SecurePrefs::GetFloat("level_flip_1_playtime"), 3.5f);
}

TEST_F(LevelProgressTest, StarsOnlyRiseAndTheTotalGrowsByTheGain) {
    struct Step {
        int stars;
        int expectedBest;
        long long expectedTotal;
    } steps[] = {{2, 2, 2}, {1, 2, 2}, {3, 3, 3}, {0, 3, 3}};
    // The total moves only by the improvement on level 3: 2 stars add 2, 1 adds nothing, 3 adds 3
    // - 2 = 1, and 0 leaves both numbers alone.
    for (const Step& s : steps) {
        progress.CompleteLevel(3, s.stars, 10.0f);
        EXPECT_EQ(SecurePrefs::GetInt("legacy_level_3"), s.expectedBest);
        EXPECT_EQ(progress.CurrentStars(), s.expectedTotal);
    }
    EXPECT_EQ(SecurePrefs::GetLong("highest_level_main"), 3);
    EXPECT_EQ(progress.CurrentLevel(), 1);  // completing never moves the current level
}

TEST_F(LevelProgressTest, FirstCompletionsAndSuccessEvents) {
    std::vector<std::int64_t> first;
    int successes = 0;
    progress.onFirstMainCompletion.AddListener([&](std::int64_t n) { first.push_back(n); });
    progress.onLevelSucceeded.AddListener([&](std::string, std::int64_t, int, float) { ++successes; });
    progress.CompleteLevel(5, 0, 1);  // no stars before, none now: a first completion without success
    progress.CompleteLevel(5, 2, 1);  // still no stars stored before: a first completion again
    progress.CompleteLevel(5, 3, 1);
    // The third call finds 2 stars already stored, so it is no longer a first completion.
    EXPECT_EQ(first, (std::vector<std::int64_t>{5, 5}));
    // Only the calls with 2 and 3 stars count as successes.
    EXPECT_EQ(successes, 2);
    EXPECT_FALSE(SecurePrefs::HasKey("legacy_level_5_completed"));
}

TEST_F(LevelProgressTest, LastLevelOfAnotherClassIsMarkedCompletedEvenWithoutStars) {
    // Level 17 is not the last challenge level, so the flag for the whole class stays unset. Level
    // 18 sets it with zero stars.
    progress.CompleteLevel("challenge", 17, 0, 1);
    EXPECT_FALSE(SecurePrefs::GetBool("level_challenge_completed"));
    progress.CompleteLevel("challenge", 18, 0, 1);
    EXPECT_TRUE(SecurePrefs::GetBool("level_challenge_completed"));
    EXPECT_EQ(progress.CurrentStars(), 0);  // only main levels count towards "star"
}

TEST_F(LevelProgressTest, LatestCompletedLevelIsRebuiltOnlyFromALevelOneStart) {
    SecurePrefs::SetInt("legacy_level_4", 2);
    EXPECT_EQ(progress.HighestLevel(), 0);  // level 1 has no stars
    EXPECT_FALSE(SecurePrefs::HasKey("highest_level_main"));
    SecurePrefs::SetInt("legacy_level_1", 1);
    SecurePrefs::SetInt("legacy_level_7", 3);
    // Levels 2, 3, 5 and 6 have no stars, yet the result is 7: once level 1 has a star, gaps don't
    // stop the search.
    EXPECT_EQ(progress.HighestLevel(), 7);
    EXPECT_EQ(SecurePrefs::GetLong("highest_level_main"), 7);
}

TEST_F(LevelProgressTest, ChapterGates) {
    EXPECT_EQ(LevelProgress::GetLevelChapter(1), 1);
    EXPECT_EQ(LevelProgress::GetLevelChapter(10), 1);
    EXPECT_EQ(LevelProgress::GetLevelChapter(11), 2);
    EXPECT_EQ(LevelProgress::GetStarsNeededInChapter(3), 48);

    // Written directly, so the total and the stars of single levels can vary independently. The
    // total opens a chapter; inside it, the level after the highest starred one is the last that
    // opens.
    SecurePrefs::SetLong("star", 23);
    EXPECT_FALSE(progress.IsChapterUnlocked(2));
    EXPECT_FALSE(progress.IsLevelUnlocked(21));
    EXPECT_TRUE(progress.IsLevelUnlocked(1));
    EXPECT_FALSE(progress.IsLevelUnlocked(2));  // no star in the chapter yet: only its first level
    SecurePrefs::SetInt("legacy_level_1", 1);
    EXPECT_TRUE(progress.IsLevelUnlocked(2));
    EXPECT_FALSE(progress.IsLevelUnlocked(3));
    SecurePrefs::SetLong("star", 48);
    EXPECT_TRUE(progress.IsChapterUnlocked(3));
    EXPECT_TRUE(progress.IsLevelUnlocked(21));
    EXPECT_FALSE(progress.IsLevelUnlocked(22));  // only once level 21 has a star
    SecurePrefs::SetInt("legacy_level_21", 1);
    EXPECT_TRUE(progress.IsLevelUnlocked(22));
    EXPECT_FALSE(progress.IsLevelUnlocked(23));
    SecurePrefs::SetInt("legacy_level_24", 1);  // the highest starred level of the chapter counts
    EXPECT_TRUE(progress.IsLevelUnlocked(25));
    EXPECT_FALSE(progress.IsLevelUnlocked(26));
}

}  // namespace
