/*
 * Checks the prize arithmetic by direct calls, without starting a game: which sector a turn of the
 * wheel selects, what the tables hold, how coins are scaled, and what the daily ladder and its
 * countdown give. The sector lookup and the tutorial rest angle are tied together by feeding one
 * into the other.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "rewards/daily/DailyRewardController.h"
#include "rewards/daily/DailyRewardLadder.h"
#include "rewards/gacha/GachaPrizes.h"

using Water::Rewards::DailyRewardController;
using Water::Rewards::DailyRewardLadder;
using Water::Rewards::GachaPrize;
using Water::Rewards::GachaPrizes;

TEST(PrizeTables, TheSectorUnderThePointerFollowsTheClockwiseTurn) {
    // Seven sectors of 360/7, about 51.43 degrees, run backwards from 6. The angle is first
    // brought into 0 to 360, then the sector is 6 minus the whole widths passed: 780 becomes 60,
    // one width, sector 5; -10 becomes 350, six widths, sector 0. The pairs 51.42 and 51.5, 308.0
    // and 308.6 sit on either side of a border.
    const std::pair<float, int> cases[] = {{0.0f, 6},     {51.5f, 5},   {359.9f, 0}, {360.0f, 6}, {720.0f + 60, 5},
                                           {-10.0f, 0},   {154.3f, 3},  {308.0f, 1}, {308.6f, 0}, {51.42f, 6}};
    for (auto [angle, sector] : cases) EXPECT_EQ(GachaPrizes::SectorAt(angle), sector) << angle;
}

TEST(PrizeTables, WheelAndBallTablesByPrizeType) {
    EXPECT_EQ(GachaPrizes::WheelPrize(0, 0), (GachaPrize{0, 1}));
    EXPECT_EQ(GachaPrizes::WheelPrize(3, 0), (GachaPrize{0, 3}));
    EXPECT_EQ(GachaPrizes::WheelPrize(3, 1), (GachaPrize{30, 0}));
    EXPECT_EQ(GachaPrizes::WheelPrize(4, 2), (GachaPrize{250, 0})) << "any type but 1 is table A";
    EXPECT_EQ(GachaPrizes::WheelPrize(6, 1), (GachaPrize{5, 0}));
    // Below the first index, one past the last and further out: both tables fall back to 50 coins.
    for (int outside : {-1, 7, 9}) {
        EXPECT_EQ(GachaPrizes::WheelPrize(outside, 0), (GachaPrize{50, 0}));
        EXPECT_EQ(GachaPrizes::WheelPrize(outside, 1), (GachaPrize{50, 0}));
    }
    EXPECT_EQ(GachaPrizes::BallPrize(6, 0), (GachaPrize{0, 3}));
    EXPECT_EQ(GachaPrizes::BallPrize(6, 1), (GachaPrize{30, 0}));
    // Table B of the ball machine has no 3-hint prize and no 150 or 250 coins.
    for (int i = 0; i < 7; ++i) {
        GachaPrize p = GachaPrizes::BallPrize(i, 1);
        EXPECT_NE(p.hints, 3);
        EXPECT_NE(p.coins, 150);
        EXPECT_NE(p.coins, 250);
        // Comparing the two conditions with != demands that exactly one holds, so an entry can be
        // neither empty nor mixed.
        EXPECT_TRUE((p.coins > 0) != (p.hints > 0)) << i;
    }
}

// The first spin's rest angle (anticlockwise) puts its own sector under the pointer, for every index
// and for an index outside the wheel, which lands in sector 2.
TEST(PrizeTables, TheTutorialRestAngleLiesInsideItsSector) {
    Engine::Random random(7);
    for (int index : {0, 1, 2, 3, 4, 5, 6, 9, -3}) {
        for (int draw = 0; draw < 50; ++draw) {
            const float t = GachaPrizes::TutorialRestAngle(index, random);
            // The sign flips because SectorAt takes a clockwise turn. For index 2, a rest at 110
            // becomes 250 clockwise, four widths passed, sector 2.
            EXPECT_EQ(GachaPrizes::SectorAt(-t), GachaPrizes::TutorialSector(index)) << index << " at " << t;
        }
    }
    EXPECT_EQ(GachaPrizes::TutorialSector(9), 2);
}

TEST(PrizeTables, CoinsScaleRoundingHalfToEven) {
    EXPECT_EQ(GachaPrizes::ScaledCoins(25, 1.0f), 25);
    // 12.5 and 7.5 are exact in binary, so both are true ties. Rounding half up would give 13
    // here, and truncating would give 7 below.
    EXPECT_EQ(GachaPrizes::ScaledCoins(25, 0.5f), 12);  // 12.5
    EXPECT_EQ(GachaPrizes::ScaledCoins(5, 1.5f), 8);    // 7.5
}

TEST(PrizeTables, LadderStepsAndCountdown) {
    const std::pair<int, std::optional<int>> steps[] = {{0, 100}, {1, std::nullopt}, {2, 500}, {3, 750}, {4, std::nullopt},
                                                        {5, 1000}, {6, std::nullopt}, {9, std::nullopt}, {-1, std::nullopt}};
    // A step without coins yields no value rather than 0, and so do steps outside the ladder.
    for (auto [step, coins] : steps) EXPECT_EQ(DailyRewardLadder::CoinsOfStep(step), coins) << step;
    EXPECT_EQ(DailyRewardController::CountdownText(-5), "00:00:00");
    EXPECT_EQ(DailyRewardController::CountdownText(3661), "01:01:01");
    EXPECT_EQ(DailyRewardController::CountdownText(30 * 3600 + 59), "30:00:59") << "hours are not wrapped at 24";
}
