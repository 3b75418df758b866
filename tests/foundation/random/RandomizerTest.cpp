/*
 * Checks a weighted random picker and a two-dimensional grid of slots. The Randomizer tests add
 * and remove weighted items and look at what Get returns, down to the default value once nothing
 * is left. The Blueprint tests take random slots until the grid is full, lay a pattern over one
 * corner, and read the slots through shared pointers.
 */
#include <gtest/gtest.h>

#include <set>

#include "foundation/random/Blueprint.h"
#include "foundation/random/Randomizer.h"

using Dorvel::Blueprint;
using Dorvel::Randomizer;

namespace {

TEST(RandomizerTest, PicksInProportionToWeight) {
    Randomizer<std::string> r(42);
    r.AddItem({"rare", 1});
    r.AddItem({"common", 3});
    int rare = 0, common = 0;
    for (int i = 0; i < 40000; ++i) (r.Get() == "rare" ? rare : common)++;
    // Weights 1 and 3 give about 10000 and 30000 of the 40000 picks, a ratio near 3; the tolerance
    // leaves room for chance.
    EXPECT_NEAR(static_cast<double>(common) / rare, 3.0, 0.15);
}

TEST(RandomizerTest, ZeroWeightIsPickedOnlyAsTheLastItem) {
    Randomizer<int> first(7);
    first.AddItem({1, 0});
    first.AddItem({2, 1});
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(first.Get(), 2);
}

TEST(RandomizerTest, EmptyAgainGivesTheDefault) {
    Randomizer<int> r;
    EXPECT_EQ(r.Get(), 0);
    // 0.5 and 0.25 are exact in binary, so the total comes back to exactly 0 after both are
    // removed.
    r.AddItem({5, 0.5f});
    r.AddItem({6, 0.25f});
    r.RemoveItem(5);
    // 9 was not added, so this must change nothing.
    r.RemoveItem(9);
    EXPECT_EQ(r.Get(), 6);
    r.RemoveItem(6);
    EXPECT_EQ(r.totalWeight(), 0);
    EXPECT_EQ(r.Get(), 0);
}

TEST(RandomizerTest, NoItemsButARoundingRestGivesTheDefault) {
    Randomizer<int> r;
    // Neither weight is exact in binary, so subtracting them again may leave a tiny total. Get
    // must still give the default with no items to pick from.
    r.AddItem({1, 0.1f});
    r.AddItem({2, 0.2f});
    r.RemoveItem(1);
    r.RemoveItem(2);
    EXPECT_EQ(r.Get(), 0) << "whatever rest the float sum keeps";
}

struct Corner : Blueprint<int>::IPattern {
    int GetSizeX() const override { return 2; }
    int GetSizeY() const override { return 2; }
    // The values tell the axes apart: (1, 0) gives 2 and (0, 1) gives 11, so swapped coordinates
    // would show.
    int GetData(int x, int y) const override { return 10 * y + x + 1; }
};

TEST(BlueprintTest, RetainsEverySlotOnceThenReleasesAll) {
    Blueprint<int> grid(3, 2, 5);
    EXPECT_EQ(grid.availableSlot().size(), 6u);
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 6; ++i) {
        auto slot = grid.RetainRandomSlot();
        ASSERT_TRUE(slot);
        seen.insert({slot->x, slot->y});
    }
    EXPECT_EQ(seen.size(), 6u);
    EXPECT_EQ(grid.RetainRandomSlot(), nullptr) << "a full grid answers null";
    grid.ReleaseAllSlots();
    EXPECT_EQ(grid.availableSlot().size(), 6u);
    EXPECT_TRUE(grid.usedSlot().empty());
}

TEST(BlueprintTest, PatternCoversTheCornerOnly) {
    Blueprint<int> grid(3, 3);
    // Both slots start disabled. (0, 0) lies under the 2 by 2 pattern, which overwrites and
    // enables it; (2, 2) lies outside and keeps 99 and its disabled state.
    grid.Set(2, 2, 99, false);
    grid.Set(0, 0, 5, false);
    grid.ApplyPattern(Corner{});
    EXPECT_EQ(grid.Get(0, 0)->data, 1);
    EXPECT_TRUE(grid.Get(0, 0)->enabled);
    EXPECT_EQ(grid.Get(1, 0)->data, 2);
    EXPECT_EQ(grid.Get(0, 1)->data, 11);
    EXPECT_EQ(grid.Get(1, 1)->data, 12);
    EXPECT_EQ(grid.Get(2, 2)->data, 99);
    EXPECT_FALSE(grid.Get(2, 2)->enabled);
    EXPECT_EQ(grid.Get(2, 0)->data, 0);
    grid.Clear();
    EXPECT_EQ(grid.Get(2, 2)->data, 0);
    EXPECT_TRUE(grid.Get(2, 2)->enabled);
}

TEST(BlueprintTest, SlotsAreSharedWithTheirHolders) {
    Blueprint<int> grid(2, 2);
    auto held = grid.Get(1, 0);
    // Changes the existing slot in place; putting a new one there would leave the held pointer
    // with the old data.
    grid.Set(1, 0, 4, true);
    EXPECT_EQ(held->data, 4);
    EXPECT_EQ(grid.Get(5, 5), nullptr);
}

}  // namespace
