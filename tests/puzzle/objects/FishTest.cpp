/*
 * Covers how a fish measures the water around it, turns that into a wanted velocity, and changes
 * mood and state. The measuring test calls a static function with plain numbers; the others spawn
 * a fish, usually start the simulation, and place motionless drops near it. Several checks depend
 * on elapsed simulated time, so the waits between steps are part of what is tested.
 */
#include <cmath>

#include "puzzle/items/Board.h"
#include "puzzle/items/Fish.h"
#include "tests/puzzle/objects/InteractiveItemsTest.h"

using Water::Items::Fish;

namespace {

class FishTest : public Testing::InteractiveItemsTest {
protected:
    Fish* SpawnFish(Engine::Vec2 at) { return Spawn("Items/Fish", at)->GetComponent<Fish>(); }
};

// Velocities are summed and divided by the summed distances, not by the number of drops: (1 + 1) /
// (0.25 + 0.25) = 4. The centre is the plain mean of the positions.
TEST(FishWater, VelocityIsTheSumOverTheSumOfDistances) {
    struct Case {
        std::vector<Engine::Vec2> positions, velocities;
        Engine::Vec2 velocity, center;
    };
    const Case cases[] = {
        // The worked case: two drops 0.25 away moving at (1, 0).
        {{{0.25f, 0}, {-0.25f, 0}}, {{1, 0}, {1, 0}}, {4, 0}, {0, 0}},
        // No drops: still water at the fish.
        {{}, {}, {0, 0}, {0, 0}},
        // Drops exactly at the fish's centre: their mean velocity, never a division by zero.
        {{{0, 0}, {0, 0}}, {{2, 0}, {0, 2}}, {1, 1}, {0, 0}},
    };
    for (const Case& c : cases) {
        Engine::Vec2 v, centre;
        Fish::MeasureWater({0, 0}, c.positions, c.velocities, v, centre);
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y));
        EXPECT_NEAR(v.x, c.velocity.x, 1e-5f);
        EXPECT_NEAR(v.y, c.velocity.y, 1e-5f);
        EXPECT_NEAR(centre.x, c.center.x, 1e-5f);
        EXPECT_NEAR(centre.y, c.center.y, 1e-5f);
    }
}

TEST_F(FishTest, DesiredVelocityFollowsFastWaterAndSeeksSlowWater) {
    Fish* fish = SpawnFish({0, 0});
    Frames();
    // Fast water carries the fish at 0.8 of its speed: 4 gives 3.2. At 0.1 the water is too slow
    // to follow, so the fish heads for the water's centre at 0.5 instead.
    Engine::Vec2 fast = fish->DesiredVelocity({4, 0}, {0, 0});
    EXPECT_NEAR(fast.x, 3.2f, 1e-5f);
    Engine::Vec2 seek = fish->DesiredVelocity({0.1f, 0}, {0, 2});
    EXPECT_NEAR(seek.y, 0.5f, 1e-4f);
    // With the centre at the fish itself there is no direction to seek, and the result must be
    // exactly zero.
    Engine::Vec2 still = fish->DesiredVelocity({}, fish->rb()->position());
    EXPECT_EQ(still.x, 0);
    EXPECT_EQ(still.y, 0);
}

TEST_F(FishTest, StillWhileTheLevelIsNotSimulated) {
    Fish* fish = SpawnFish({0, 2});
    Seconds(0.5f);
    EXPECT_NEAR(fish->transform()->position().y, 2, 1e-3f);
    EXPECT_EQ(fish->mood(), Fish::Mood::Sad);
}

TEST_F(FishTest, FourDropsNeverWinFiveForASecondDo) {
    Fish* fish = SpawnFish({0, 0});
    StartSimulation();
    Frames();
    // Kinematic, so that neither gravity nor the water moves the fish away from the drops being
    // counted.
    fish->rb()->SetBodyType(Engine::RigidbodyType2D::Kinematic);
    std::vector<Engine::GameObject*> drops;
    for (int i = 0; i < 4; ++i) {
        // Quarter turns, which put the four drops evenly round the fish at 0.42.
        float a = static_cast<float>(i) * 1.5708f;
        drops.push_back(StillDrop({0.42f * std::cos(a), 0.42f * std::sin(a)}));
    }
    Seconds(2);
    EXPECT_EQ(fish->State(), Fish::StateType::Normal);
    EXPECT_EQ(fish->jolvyTimer, 0);
    drops.push_back(StillDrop({0, 0.3f}));
    Seconds(0.5f);
    EXPECT_GT(fish->jolvyTimer, 0.3f);
    // One step with only 4 drops starts the count again.
    Dorvel::Spawner::Instance()->UnSpawn(drops.back());
    Frames(3);
    EXPECT_EQ(fish->jolvyTimer, 0);
    drops.back() = StillDrop({0, 0.3f});
    // 0.5 seconds were gathered before the interruption. Had they been kept, the total would now
    // be 1.3 and the fish would have won already. After 0.4 more the new count reaches 1.2, past
    // the second it needs.
    Seconds(0.8f);
    EXPECT_EQ(fish->State(), Fish::StateType::Normal);
    Seconds(0.4f);
    EXPECT_EQ(fish->State(), Fish::StateType::Win);
    EXPECT_EQ(fish->mood(), Fish::Mood::Jolvy);
    EXPECT_TRUE(fish->particle->activeInHierarchy());
    EXPECT_TRUE(fish->faceJolvy->activeInHierarchy());
    EXPECT_FALSE(fish->faceSad->activeInHierarchy());
}

TEST_F(FishTest, RestingFishStaysSadAndStillAFastFallMakesItExcited) {
    Spawn("Items/BoardStatic", {0, -1})->GetComponent<Water::Items::BoardStatic>()->data.size = {4, 0.3f};
    Fish* resting = SpawnFish({0, -0.5f});
    // Starts at x 3, beyond the end of the board, so it keeps falling while the other fish rests.
    Fish* falling = SpawnFish({3, 6});
    StartSimulation();
    Seconds(1.5f);
    EXPECT_EQ(resting->mood(), Fish::Mood::Sad);
    EXPECT_EQ(resting->animatorSpeed, 0);
    Engine::Vec2 model = resting->model()->localPosition();
    EXPECT_EQ(model.y, 0);  // no bobbing without animation
    EXPECT_EQ(falling->mood(), Fish::Mood::Excited);
    EXPECT_EQ(falling->animatorSpeed, 5);
    EXPECT_TRUE(falling->faceExcited->activeInHierarchy());
}

TEST_F(FishTest, FirstWaterTurnsGravityOffForGood) {
    Fish* fish = SpawnFish({0, 0});
    StartSimulation();
    Frames();
    EXPECT_GT(fish->rb()->gravityScale(), 0);
    // Placed relative to the body, since gravity has been acting on the fish since the simulation
    // started.
    Engine::GameObject* drop = StillDrop(fish->rb()->position() + Engine::Vec2{0.4f, 0});
    Frames(2);
    EXPECT_EQ(fish->rb()->gravityScale(), 0);
    // Taking the only drop away must not bring gravity back.
    Dorvel::Spawner::Instance()->UnSpawn(drop);
    Seconds(1);
    EXPECT_EQ(fish->rb()->gravityScale(), 0);
    EXPECT_GT(fish->transform()->position().y, -0.5f);  // floats instead of falling
}

TEST_F(FishTest, LoseMoodShowsTheBurntBodyWhereTheBodyWas) {
    Fish* fish = SpawnFish({0, 0});
    Frames();
    // The swap is checked with no frame in between, so SetMood has to apply it at once.
    fish->SetMood(Fish::Mood::Lose);
    EXPECT_FALSE(fish->body->activeSelf());
    EXPECT_TRUE(fish->burnt->activeSelf());
    EXPECT_FALSE(fish->faceSad->activeSelf());
}

}  // namespace
