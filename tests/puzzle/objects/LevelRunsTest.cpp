/*
 * Plays whole test levels from text to outcome and checks that the featured object reached its end
 * state. Run loads the text, lets one frame pass, starts the clock, opens the pipes and steps the
 * given number of seconds; each test then finds its object and reads its state. The key test also
 * needs the preference store, the remote variable and the level number in place before Run,
 * because the key consults them when it appears.
 */
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"
#include "puzzle/items/Balloon.h"
#include "puzzle/items/Fish.h"
#include "puzzle/items/Key.h"
#include "puzzle/items/Mooncake.h"
#include "puzzle/items/PowerItems.h"
#include "puzzle/level/GameController.h"
#include "puzzle/water/Pipe.h"
#include "tests/puzzle/objects/InteractiveItemsTest.h"

namespace Items = Water::Items;

namespace {

// Each test level of tests/puzzle/levels read through the level reader and run headless: its object
// must do its job.
class LevelRunsTest : public Testing::InteractiveItemsTest {
protected:
    void Run(const std::string& name, float seconds) {
        level->Deserialize(LevelText(name));
        // A piece the reader could not build would leave the level without its subject, so that
        // stops Run here. An ASSERT in a helper returns from the helper only; the calling test
        // goes on to its own checks.
        ASSERT_EQ(level->skippedItems(), 0) << name;
        // One frame lets the new pieces run their start-up before the simulation begins.
        Frames();
        level->StartSimulation();
        for (auto* pipe : Engine::FindObjectsOfType<Items::Pipe>()) pipe->Open();
        Seconds(seconds);
    }
};

TEST_F(LevelRunsTest, FishWinsAmongTheWater) {
    Run("fish", 6);
    auto* fish = Find<Items::Fish>();
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(fish->State(), Items::Fish::StateType::Win);
    EXPECT_EQ(fish->mood(), Items::Fish::Mood::Jolvy);
}

TEST_F(LevelRunsTest, SpikePopsTheBalloonAndItsDropsFall) {
    Run("balloon", 4);
    auto* balloon = Find<Items::Balloon>();
    ASSERT_NE(balloon, nullptr);
    EXPECT_TRUE(balloon->IsPopping());
    EXPECT_FALSE(balloon->gameObject()->activeSelf());
    // Out of the shell, every drop fell: onto the floor, off its ends, or onto the spike itself.
    int onFloor = 0;
    // Drops above -3 are allowed as long as they are below 1, since some may rest on the spike; at
    // least 20 must have reached the lower region.
    for (auto* d : Water::WaterDrop::Active()) {
        EXPECT_LT(d->transform()->position().y, 1);
        if (d->transform()->position().y < -3) ++onFloor;
    }
    EXPECT_GE(onFloor, 20);
}

TEST_F(LevelRunsTest, WaterCollectsTheKey) {
    ASSERT_TRUE(Dorvel::SecurePrefs::Init("0123456789abcdef", "fedcba9876543210"));
    Dorvel::SecurePrefs::Clear();
    Dorvel::RemoteVars::Reset();
    Dorvel::RemoteVars::Add("HomeScreen", std::int32_t{1}, false);
    // Level 5 is above the cleared store's last key level, so the key shows, and 5 is what it must
    // store when collected.
    Water::GameController::SetGameInfo("main", 5);
    Run("key", 3);
    auto* key = Find<Items::Key>();
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(Dorvel::SecurePrefs::GetInt(Items::Key::kCollectedKeys), 1);
    EXPECT_EQ(Dorvel::SecurePrefs::GetLong(Items::Key::kCollectedKeysLevel), 5);
    EXPECT_FALSE(key->gameObject()->activeSelf());
    Dorvel::RemoteVars::Reset();
    Dorvel::SecurePrefs::Shutdown();
}

TEST_F(LevelRunsTest, WaterTurnsThePinwheelIntoPower) {
    Run("pinwheel", 5);
    auto* wheel = Find<Items::PinwheelPower1>();
    ASSERT_NE(wheel, nullptr);
    EXPECT_EQ(wheel->data.maxPower, 360);
    // More than 90 of the 360 maximum means the water drove the wheel to over a quarter of full
    // power.
    EXPECT_GT(wheel->Power(), 90);
    // It turned where the level put it, held by its hinge.
    EXPECT_NEAR(Engine::Vec2::Distance(wheel->transform()->position(), {0, 2}), 0, 0.05f);
}

TEST_F(LevelRunsTest, APinwheelWithoutWaterGainsNothing) {
    // The level is written inline as name, pose and JSON record divided by bars. The pose begins
    // with x and y, here 2 and 1, the point the wheel must still occupy at the end.
    level->Deserialize("PinwheelPower1|2 1 0 1 1|{\"maxPower\":360}");
    Frames();
    level->StartSimulation();
    Seconds(2);
    auto* wheel = Find<Items::PinwheelPower1>();
    ASSERT_NE(wheel, nullptr);
    // A small tolerance instead of zero, since a hinged body may settle slightly without any
    // water.
    EXPECT_LT(wheel->Power(), 1);
    EXPECT_NEAR(Engine::Vec2::Distance(wheel->transform()->position(), {2, 1}), 0, 0.01f);
}

TEST_F(LevelRunsTest, TheGlassEatsTheMooncake) {
    Run("mooncake", 4);
    auto* cake = Find<Items::Mooncake>();
    ASSERT_NE(cake, nullptr);
    EXPECT_EQ(cake->state, Items::Mooncake::State::Eaten);
}

}  // namespace
