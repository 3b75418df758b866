/*
 * Checks the race's stored model and two widget helpers by direct calls, without a game. Each row
 * has five entries, the player first and then four rivals, and the goal is passed in as 30 levels.
 * The cases follow the model through its use: rivals moved by elapsed time, the rank read from the
 * levels, and the whole stored as text and parsed back under strict checks.
 */
#include <gtest/gtest.h>

#include "rewards/race/RaceData.h"
#include "rewards/race/RaceTimerController.h"
#include "rewards/race/RaceTrackInGame.h"

namespace {

using Water::Rewards::RaceData;

TEST(RaceData, RivalsDriveTheirStraightLinesAndStopAtTheGoal) {
    struct Case {
        float elapsed;
        RaceData::Row levels;
    };
    const Case cases[] = {
        {0, {0, 2, 3, 7, 11}},
        {900, {0, 16, 13, 13, 15}},  // 2 + 28 x 0.5, 3 + 27 x 0.375, 7 + 23 x 0.3, 11 + 19 x 0.25, truncated
        {1800, {0, 30, 23, 20, 20}},
        {3600, {0, 30, 30, 30, 30}},
        {99999, {0, 30, 30, 30, 30}},
        {-50, {0, 2, 3, 7, 11}},  // a clock set back leaves them at the start
    };
    for (const Case& c : cases) {
        RaceData d = RaceData::New();
        // A rival stands at start + (30 - start) x elapsed / duration, cut to a whole level and
        // held between start and goal. At 1800 s the second rival has 3 + 27 x 0.75 = 23.25, so
        // 23. The player's entry stays 0, since time does not move it.
        d.MoveRivals(c.elapsed, 30);
        EXPECT_EQ(d.playerLevels, c.levels) << c.elapsed << " s in";
    }
}

TEST(RaceData, ARivalLevelWithThePlayerRanksAhead) {
    struct Case {
        RaceData::Row levels;
        int rank;
    };
    const Case cases[] = {
        {{12, 30, 12, 8, 11}, 3},
        {{30, 29, 20, 13, 15}, 1},
        {{30, 30, 30, 30, 30}, 5},
        {{0, 16, 13, 13, 15}, 5},
        {{14, 16, 13, 13, 15}, 3},
    };
    for (const Case& c : cases) {
        RaceData d = RaceData::New();
        d.playerLevels = c.levels;
        // The rank is 1 plus the rivals at or above the player's level. With 12 against 30, 12, 8
        // and 11, two rivals count and the rank is 3.
        EXPECT_EQ(d.Rank(), c.rank) << d.ToJson();
    }
}

TEST(RaceData, StoredTextRoundTripsAndDamagedTextIsRefused) {
    const std::string stored = R"({"playerDurations":[0,1800,2400,3000,3600],"playerLevels":[4,16,13,13,15],"playerStartingLevels":[0,2,3,7,11]})";
    auto read = RaceData::Parse(stored, 30);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ToJson(), stored);
    EXPECT_EQ(read->playerLevels, (RaceData::Row{4, 16, 13, 13, 15}));

    // In order: nothing, no JSON, the wrong kind of JSON, a row of four, a rival's duration of
    // zero, a negative level, a level past 30, a fractional level, a missing row, and a duration
    // too large for 32 bits.
    const char* damaged[] = {
        "", "not json", "[1,2,3]", R"({"playerDurations":[0,1800,2400,3000],"playerLevels":[0,2,3,7,11],"playerStartingLevels":[0,2,3,7,11]})",
        R"({"playerDurations":[0,0,2400,3000,3600],"playerLevels":[0,2,3,7,11],"playerStartingLevels":[0,2,3,7,11]})",
        R"({"playerDurations":[0,1800,2400,3000,3600],"playerLevels":[0,2,3,7,-1],"playerStartingLevels":[0,2,3,7,11]})",
        R"({"playerDurations":[0,1800,2400,3000,3600],"playerLevels":[0,2,3,7,31],"playerStartingLevels":[0,2,3,7,11]})",
        R"({"playerDurations":[0,1800,2400,3000,3600],"playerLevels":[0,2.5,3,7,11],"playerStartingLevels":[0,2,3,7,11]})",
        R"({"playerDurations":[0,1800,2400,3000,3600],"playerLevels":[0,2,3,7,11]})",
        R"({"playerDurations":[0,1800,2400,3000,99999999999],"playerLevels":[0,2,3,7,11],"playerStartingLevels":[0,2,3,7,11]})",
    };
    for (const char* text : damaged) {
        std::string why;
        EXPECT_FALSE(RaceData::Parse(text, 30, &why)) << text;
        // A refusal must also give its reason.
        EXPECT_FALSE(why.empty()) << text;
    }
}

TEST(RaceWidgets, CountdownAndPlacesOfTheCars) {
    using Water::Rewards::RaceTimerController;
    // Minutes are not carried into hours, so a full hour reads 60:00.
    EXPECT_EQ(RaceTimerController::Countdown(3600), "60:00");
    EXPECT_EQ(RaceTimerController::Countdown(3599), "59:59");
    EXPECT_EQ(RaceTimerController::Countdown(61), "01:01");
    EXPECT_EQ(RaceTimerController::Countdown(0), "00:00");
    EXPECT_EQ(RaceTimerController::Countdown(-5), "00:00");

    using Water::Rewards::RaceTrackInGame;
    // The player's car level with a rival's takes the place behind it.
    EXPECT_EQ(RaceTrackInGame::Places({100, 100, 50, 200, 0}), (std::vector<int>{2, 1, 3, 0, 4}));
    EXPECT_EQ(RaceTrackInGame::Places({300, 100, 50, 200, 0}), (std::vector<int>{0, 2, 3, 1, 4}));
}

}  // namespace
