/*
 * Checks a seeded random source for repeatable sequences, range limits, even spread and named
 * streams. Spread is judged from thousands of draws with fixed seeds, so the outcome does not
 * change from run to run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "engine/core/Random.h"

using namespace Engine;

namespace {

TEST(RandomSource, TheSameSeedGivesTheSameSequence) {
    Random a(42), b(42), c(43);
    std::vector<std::uint64_t> sa, sb, sc;
    for (int i = 0; i < 16; ++i) {
        sa.push_back(a.NextBits());
        sb.push_back(b.NextBits());
        sc.push_back(c.NextBits());
    }
    EXPECT_EQ(sa, sb);
    EXPECT_NE(sa, sc);
    // Seeding again goes back to the start of the sequence, though 16 numbers were already drawn.
    a.SetSeed(42);
    EXPECT_EQ(a.NextBits(), sa[0]);
}

TEST(RandomSource, IntegerRangeIsHalfOpenAndCoversEveryValue) {
    Random r(7);
    std::map<int, int> counts;
    for (int i = 0; i < 7000; ++i) counts[r.Range(-3, 4)]++;
    ASSERT_EQ(counts.size(), 7u);
    EXPECT_EQ(counts.begin()->first, -3);
    EXPECT_EQ(counts.rbegin()->first, 3);
    for (auto& [v, n] : counts) EXPECT_GT(n, 800) << v;  // about 1000 each

    struct Edge {
        int min, max, expected;
    };
    // An empty or reversed range gives min instead of failing.
    for (auto e : {Edge{5, 5, 5}, Edge{5, 3, 5}, Edge{9, 10, 9}}) EXPECT_EQ(r.Range(e.min, e.max), e.expected);
    for (int i = 0; i < 100; ++i) {
        // The width of this range does not fit in an int, so a plain max - min would overflow.
        int v = r.Range(INT_MIN, INT_MAX);
        EXPECT_LT(v, INT_MAX);
    }
}

TEST(RandomSource, FloatRangeIsClosedAndCircleIsFilled) {
    Random r(11);
    float lo = 1, hi = 0;
    for (int i = 0; i < 10000; ++i) {
        float v = r.Range(2.0f, 3.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 3.0f);
        float u = r.Value();
        lo = std::min(lo, u);
        hi = std::max(hi, u);
    }
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
    EXPECT_EQ(r.Range(4.0f, 4.0f), 4.0f);
    int outerRing = 0;
    for (int i = 0; i < 4000; ++i) {
        Vec2 p = r.InsideUnitCircle();
        ASSERT_LE(p.lengthSquared(), 1.0f);
        // 0.7071 is about the square root of 0.5, so the circle inside it holds half the area.
        // Evenly drawn radii would put only about 29 percent of the points outside.
        if (p.length() > 0.7071f) ++outerRing;
    }
    EXPECT_NEAR(outerRing / 4000.0, 0.5, 0.05) << "uniform over the area, not over the radius";
}

TEST(RandomSource, StreamsFollowTheSharedSeedButNotEachOther) {
    Random::InitState(5);
    Random gacha = Random::Stream("gacha");
    Random balls = Random::Stream("balls");
    EXPECT_NE(gacha.NextBits(), balls.NextBits());
    Random::InitState(5);
    Random again = Random::Stream("gacha");
    Random::Shared().NextBits();  // drawing from the shared source does not move a stream
    Random gacha2 = Random::Stream("gacha");
    EXPECT_EQ(again.NextBits(), gacha2.NextBits());
    Random::InitState(6);
    EXPECT_NE(Random::Stream("gacha").seed(), again.seed());
    // Leaves the shared source in a known state for whatever runs next.
    Random::InitState(1);
}

}  // namespace
