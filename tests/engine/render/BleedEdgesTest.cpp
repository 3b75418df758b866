#include <gtest/gtest.h>

#include "engine/render/Image.h"

using namespace Engine;

namespace {

// Colour bleeds one ring of neighbours a pass into the fully transparent pixels, with their alpha
// left at 0, as the mean of the coloured neighbours the pass started from; coloured pixels never
// change, and a bled pure black is nudged so that the next pass still sees it as coloured.
TEST(BleedEdges, SpreadsOneRingAPassAndKeepsTransparency) {
    Image image(9, 3);
    auto at = [&](int x, int y) -> Color32& { return image.pixels()[static_cast<size_t>(y * 9 + x)]; };
    at(1, 1) = {200, 0, 0, 255};
    at(3, 1) = {0, 100, 0, 255};
    at(7, 1) = {0, 0, 0, 255};  // opaque black
    image.BleedEdges(2);

    EXPECT_EQ(at(1, 1).r, 200);  // untouched
    Color32 between = at(2, 1);  // beside both coloured pixels: their mean
    EXPECT_EQ(between.r, 100);
    EXPECT_EQ(between.g, 50);
    EXPECT_EQ(between.a, 0);
    Color32 edge = at(0, 0);  // beside the red one only
    EXPECT_EQ(edge.r, 200);
    EXPECT_EQ(edge.a, 0);
    Color32 black = at(6, 1);
    EXPECT_EQ(black.r, 1);  // nudged
    EXPECT_EQ(black.a, 0);
    Color32 second = at(5, 1);  // reached in the second pass from the bled ones beside it
    EXPECT_EQ(second.a, 0);
    EXPECT_NE(second.r | second.g | second.b, 0);

    Image once(9, 1);
    once.pixels()[0] = {10, 20, 30, 255};
    once.BleedEdges(1);
    EXPECT_EQ(once.pixels()[1].b, 30);
    EXPECT_EQ(once.pixels()[2].r | once.pixels()[2].g | once.pixels()[2].b | once.pixels()[2].a, 0);  // beyond one ring
}

}  // namespace
