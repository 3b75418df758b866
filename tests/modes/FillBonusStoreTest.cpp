/*
 * Checks the arithmetic of the fill bonus, a percentage kept in the secure prefs that grows with
 * each win and empties when it reaches 100. A game without drawing is started only because the
 * store reads and writes those prefs. The tests call the store directly, and each win builds on
 * the percentage the one before it left.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/prefs/SecurePrefs.h"
#include "rewards/fill/FillBonusStore.h"
#include "tests/support/GameHarness.h"

namespace {

using Dorvel::SecurePrefs;
using Water::Rewards::FillBonusStore;

class FillBonusStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<Testing::GameHarness>(Testing::GameHarness::WithoutDrawing());
        // The prefs become ready some steps after the start. The loop stops as soon as they are,
        // and gives up after ten.
        for (int i = 0; i < 10 && !SecurePrefs::IsInitialized(); ++i) game->Step();
        ASSERT_TRUE(SecurePrefs::IsInitialized());
    }
    std::unique_ptr<Testing::GameHarness> game;
};

TEST_F(FillBonusStoreTest, PointsPerLevelFollowTheTable) {
    // Lists both ends of each range, so a limit that moves by one level is caught: 41 still gives
    // 9, 42 gives 8.
    const std::pair<std::int64_t, int> table[] = {{1, 12}, {9, 12}, {10, 11}, {19, 11}, {20, 10}, {29, 10}, {30, 9}, {41, 9},
                                                  {42, 8}, {67, 8}, {68, 7}, {97, 7}, {98, 6}, {1000, 6}};
    for (auto [level, points] : table) EXPECT_EQ(FillBonusStore::FillValueForLevel(level), points) << level;
}

// Nine first wins below level 10 fill the bottle from empty (108 clamped to 100), which starts again at 0.
TEST_F(FillBonusStoreTest, TheNinthEarlyWinFillsTheBottleAndEmptiesTheStore) {
    for (int win = 1; win <= 8; ++win) {
        auto fill = FillBonusStore::AddWin(win);
        EXPECT_FALSE(fill.full);
        EXPECT_EQ(fill.finalFill, 12 * win);
    }
    auto ninth = FillBonusStore::AddWin(9);
    EXPECT_TRUE(ninth.full);
    EXPECT_EQ(ninth.currentFill, 96);
    EXPECT_EQ(ninth.finalFill, 100);
    EXPECT_EQ(SecurePrefs::GetInt("fill_bonus"), 0);
    EXPECT_EQ(ninth.dropsToPour(), 17);  // 142 x 12 / 100
    EXPECT_EQ(ninth.preFillDrops(), 137);  // ceil(0.96 x 142)
}

TEST_F(FillBonusStoreTest, ADamagedPercentIsClampedAndTheCoinPrizeRoundsHalfToEven) {
    // The points are added to the stored value before clamping: -40 + 6 = -34, shown as 0.
    // Clamping first would have given 6.
    SecurePrefs::SetInt("fill_bonus", -40);
    auto fill = FillBonusStore::AddWin(98);
    EXPECT_EQ(fill.currentFill, 0);
    EXPECT_EQ(fill.finalFill, 0);
    EXPECT_EQ(FillBonusStore::CoinReward(1.0f), 300);
    EXPECT_EQ(FillBonusStore::CoinReward(0.5f / 300.0f), 0);   // 0.5 goes to the even 0
    EXPECT_EQ(FillBonusStore::CoinReward(1.5f / 300.0f), 2);   // 1.5 goes to the even 2
    EXPECT_EQ(FillBonusStore::PickWaterReward({}, 7), "");
    // The roll may exceed the list: 3 with two entries gives index 1, the remainder of 3 / 2.
    EXPECT_EQ(FillBonusStore::PickWaterReward({"water-a", "water-b"}, 3), "water-b");
}

}  // namespace
