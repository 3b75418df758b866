/*
 * Checks that a gradient blends colour and alpha separately over time, each along its own sorted
 * keys, and holds the end values outside their range. One sample gradient, whose colour and alpha
 * keys sit at different times, serves both the blended cases and the stepped mode. The last test
 * builds gradients from JSON and evaluates them the same way.
 */
#include "engine/render/Gradient.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

struct GradientCase {
    const char* name;
    float t;
    Color expected;
};

Gradient Sample() {
    Gradient g;
    // Keys given out of order on purpose: they are sorted by time.
    g.SetKeys({{Color(0, 0, 1), 1.0f}, {Color(1, 0, 0), 0.0f}, {Color(0, 1, 0), 0.5f}},
              {{1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.25f}});
    // Sorted, the colours run red, green, blue at 0, 0.5 and 1, while alpha stays 1 until 0.25 and
    // then falls to 0 at 1.
    return g;
}

class GradientEvaluateTest : public ::testing::TestWithParam<GradientCase> {};

TEST_P(GradientEvaluateTest, ColourAndAlphaFollowTheirOwnKeys) {
    const auto& c = GetParam();
    Color v = Sample().Evaluate(c.t);
    EXPECT_NEAR(v.r, c.expected.r, 1e-4f);
    EXPECT_NEAR(v.g, c.expected.g, 1e-4f);
    EXPECT_NEAR(v.b, c.expected.b, 1e-4f);
    EXPECT_NEAR(v.a, c.expected.a, 1e-4f);
}

// At 0.5 the colour sits on the green key, but alpha is 0.25 into a fall lasting 0.75, so it is 1
// - 1/3 = 2/3. At 0.125 the colour is a quarter of the way from red to green.
INSTANTIATE_TEST_SUITE_P(
    Keys, GradientEvaluateTest,
    ::testing::Values(GradientCase{"start", 0.0f, {1, 0, 0, 1}}, GradientCase{"alpha plateau", 0.125f, {0.75f, 0.25f, 0, 1}},
                      GradientCase{"colour key", 0.5f, {0, 1, 0, 2.0f / 3.0f}},
                      GradientCase{"between", 0.75f, {0, 0.5f, 0.5f, 1.0f / 3.0f}}, GradientCase{"end", 1.0f, {0, 0, 1, 0}},
                      GradientCase{"below range clamps", -3.0f, {1, 0, 0, 1}}, GradientCase{"above range clamps", 7.0f, {0, 0, 1, 0}}));

TEST(GradientTest, EmptyKeysAreOpaqueWhiteAndFixedModeSteps) {
    Gradient none;
    EXPECT_EQ(none.Evaluate(0.3f), Color::White());
    Gradient g = Sample();
    g.SetMode(GradientMode::Fixed);
    EXPECT_EQ(g.Evaluate(0.2f).g, 1.0f) << "the stretch takes the colour of the key that ends it";
    EXPECT_EQ(g.Evaluate(0.2f).a, 1.0f);
    // 0.6 lies between the keys at 0.5 and 1, so it steps to blue; alpha lies between 0.25 and 1
    // and steps to 0.
    EXPECT_EQ(g.Evaluate(0.6f).b, 1.0f);
    EXPECT_EQ(g.Evaluate(0.6f).a, 0.0f);
    EXPECT_EQ(Gradient().Evaluate(std::nanf("")), Color::White());
}

TEST(GradientTest, ReadsFromJsonObjectOrSingleColour) {
    Gradient g = Json::parse(R"({"colorKeys": [{"color": "#ff0000", "time": 0}, {"color": "#0000ff", "time": 1}],
                                 "alphaKeys": [{"alpha": 0.5, "time": 0}], "mode": "Blend"})").get<Gradient>();
    EXPECT_NEAR(g.Evaluate(0.5f).r, 0.5f, 1e-3f);
    // A single alpha key holds for the whole range.
    EXPECT_NEAR(g.Evaluate(0.9f).a, 0.5f, 1e-3f);
    Gradient solid = Json::parse(R"("#00ff0080")").get<Gradient>();
    EXPECT_NEAR(solid.Evaluate(0.7f).g, 1, 1e-3f);
    EXPECT_NEAR(solid.Evaluate(0.7f).a, 128 / 255.0f, 1e-3f);
}

}  // namespace
