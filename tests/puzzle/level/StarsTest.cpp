#include <gtest/gtest.h>

#include <cmath>

#include "modes/standard/MainFlow.h"

using Water::Flows::MainFlow;

TEST(MainStars, GradedByTheShareOfInkLeft) {
    struct Case {
        float budget, used;
        int stars;
    } cases[] = {
        {10, 0, 3},   {10, 3.3f, 3}, {100, 34, 2},  // 0.66 exactly gives 2
        {100, 67, 1},                              // 0.33 exactly gives 1
        {10, 20, 1},  {0, 0, 1},     {0, 5, 1},  {-1, 0, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(MainFlow::StarsForInk(c.budget, c.used), c.stars) << c.budget << " " << c.used;
    // 1 - (1 - 0.66) rounds back to exactly 0.66 in single precision: still 2 stars; one ulp of ink
    // less used is the first share above it.
    const float used = 1.0f - 0.66f;
    EXPECT_EQ(MainFlow::StarsForInk(1.0f, used), 2);
    EXPECT_EQ(MainFlow::StarsForInk(1.0f, std::nextafter(used, 0.0f)), 3);
}

TEST(MainStars, TutorialListPiecesAreNotTrimmed) {
    EXPECT_TRUE(MainFlow::IsTutorialLevel("1,11,21", 11));
    EXPECT_FALSE(MainFlow::IsTutorialLevel("1, 11,21", 11));
    EXPECT_TRUE(MainFlow::IsTutorialLevel("1, 11,21", 21));
    EXPECT_FALSE(MainFlow::IsTutorialLevel("1,x,", 2));
    EXPECT_FALSE(MainFlow::IsTutorialLevel("", 1));
    EXPECT_FALSE(MainFlow::IsTutorialLevel("11", 1));
}
