/*
 * Checks the easing functions and the key-based curves as plain calculations, without a runtime.
 * Eases are tested at both ends, at the middle against a table of worked values, for the overshoot
 * of the elastic and back kinds, and for the mapping between names and values. Curves are tested
 * at their keys, between and outside them, and when read from JSON.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

using namespace Engine;

namespace {

struct Midpoint {
    Ease ease;
    float atHalf;
};

// The values follow from the formulas at 0.5. InCubic is 0.5 cubed, 0.125, and OutCubic mirrors it
// as 1 - 0.125 = 0.875. InBack with the usual overshoot of 1.70158 gives 0.25 * (2.70158 * 0.5 -
// 1.70158) = -0.0877. The in-out kinds pass through 0.5 because their halves mirror each other.
const Midpoint kMidpoints[] = {
    {Ease::Linear, 0.5f},       {Ease::InQuad, 0.25f},       {Ease::OutQuad, 0.75f},        {Ease::InOutQuad, 0.5f},
    {Ease::InCubic, 0.125f},    {Ease::OutCubic, 0.875f},    {Ease::InOutCubic, 0.5f},      {Ease::InQuart, 0.0625f},
    {Ease::OutQuart, 0.9375f},  {Ease::InQuint, 0.03125f},   {Ease::OutQuint, 0.96875f},    {Ease::InSine, 0.29289f},
    {Ease::OutSine, 0.70711f},  {Ease::InOutSine, 0.5f},     {Ease::InExpo, 0.03125f},      {Ease::OutExpo, 0.96875f},
    {Ease::InOutExpo, 0.5f},    {Ease::InCirc, 0.13397f},    {Ease::OutCirc, 0.86603f},     {Ease::InOutCirc, 0.5f},
    {Ease::InBack, -0.08770f},  {Ease::OutBack, 1.08770f},   {Ease::InOutBack, 0.5f},       {Ease::InBounce, 0.234375f},
    {Ease::OutBounce, 0.765625f}, {Ease::InOutBounce, 0.5f}, {Ease::InOutElastic, 0.5f},
};

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so it relies on values that count up from 0 without gaps; an ease
    // placed after InOutBounce would not be reached.
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto e = static_cast<Ease>(i);
        EXPECT_FLOAT_EQ(Eases::Evaluate(e, 0), 0) << Eases::Name(e);
        EXPECT_FLOAT_EQ(Eases::Evaluate(e, 1), 1) << Eases::Name(e);
        // Progress outside 0..1 is clamped, so an overshooting caller never extrapolates.
        EXPECT_FLOAT_EQ(Eases::Evaluate(e, -0.5f), 0) << Eases::Name(e);
        EXPECT_FLOAT_EQ(Eases::Evaluate(e, 1.5f), 1) << Eases::Name(e);
    }
}

TEST(EaseTest, MidpointsMatchTheirFormulas) {
    for (const auto& m : kMidpoints) EXPECT_NEAR(Eases::Evaluate(m.ease, 0.5f), m.atHalf, 1e-4f) << Eases::Name(m.ease);
}

TEST(EaseTest, ElasticOvershootsAndBackDipsBelowZero) {
    float maxOut = 0;
    // Searches for the peak in steps of 0.01, as only its height matters and not where it lies.
    for (int i = 1; i < 100; ++i) maxOut = std::max(maxOut, Eases::Evaluate(Ease::OutElastic, i / 100.0f));
    EXPECT_GT(maxOut, 1.0f);
    // At 0.2 the default overshoot gives 0.04 * (2.70158 * 0.2 - 1.70158), about -0.046; an
    // overshoot of 3 gives 0.04 * (4 * 0.2 - 3) = -0.088.
    EXPECT_LT(Eases::Evaluate(Ease::InBack, 0.2f), 0.0f);
    // A larger overshoot dips deeper.
    EXPECT_LT(Eases::Evaluate(Ease::InBack, 0.2f, {3.0f, 0}), Eases::Evaluate(Ease::InBack, 0.2f));
}

TEST(EaseTest, NamesRoundTripAndUnknownNamesAreRejected) {
    for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
        auto e = static_cast<Ease>(i);
        EXPECT_EQ(Eases::FromName(Eases::Name(e)), e);
    }
    // Lower case and underscores are accepted besides the names that Name returns, while an
    // unknown or empty name gives no value instead of a default ease.
    EXPECT_EQ(Eases::FromName("out_back"), Ease::OutBack);
    EXPECT_EQ(Eases::FromName("inquad"), Ease::InQuad);
    EXPECT_FALSE(Eases::FromName("OutWobble").has_value());
    EXPECT_FALSE(Eases::FromName("").has_value());
}

TEST(AnimationCurveTest, PassesThroughItsKeysAndHoldsOutside) {
    AnimationCurve c = AnimationCurve::Smooth({{0, 0}, {0.5f, 1}, {1, 0}});
    EXPECT_FLOAT_EQ(c.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(c.Evaluate(1), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(c.Evaluate(2), 0);
    // A straight line between the keys would give 0.5 here; the lower bound leaves room for the
    // shape of the smooth tangents.
    EXPECT_GT(c.Evaluate(0.25f), 0.3f);
    AnimationCurve line = AnimationCurve::Linear(0, 0, 1, 2);
    EXPECT_NEAR(line.Evaluate(0.25f), 0.5f, 1e-5f);
    // A curve without keys evaluates to 0.
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0);
}

TEST(AnimationCurveTest, ReadsBothJsonFormsAndRejectsOthers) {
    auto pairs = Json::parse(R"([[1, 1], [0, 0]])").get<AnimationCurve>();
    ASSERT_EQ(pairs.keys().size(), 2u);
    EXPECT_FLOAT_EQ(pairs.keys()[0].time, 0);  // sorted by time
    auto keys = Json::parse(R"([{"time": 0, "value": 0, "out": 0}, {"time": 1, "value": 1, "in": 0}])").get<AnimationCurve>();
    // With both tangents 0 the curve is 3t² - 2t³, which at 0.5 is 0.75 - 0.25 = 0.5.
    EXPECT_NEAR(keys.Evaluate(0.5f), 0.5f, 1e-5f);  // flat tangents: smoothstep, symmetric
    // An object in place of the list, or a pair with one number, throws the JSON library's
    // exception, so the caller gets no half-read curve.
    EXPECT_THROW(Json::parse(R"({"time": 0})").get<AnimationCurve>(), Json::exception);
    EXPECT_THROW(Json::parse(R"([[0]])").get<AnimationCurve>(), Json::exception);
}

}  // namespace
