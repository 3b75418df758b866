/*
 * Drives a key item through stored progress, a remote variable and real water drops, then checks
 * whether it shows, what it stores and which slot it ends in. The fixture opens and empties the
 * preference store, sets the current level to main 12 and puts a fake slot panel in the scene. A
 * test seeds the store before it spawns the key, runs frames so the key can decide whether to
 * show, and then lets drops touch it. The results are read back from the store and from the
 * panel's list of collected slots.
 */
#include <optional>
#include <vector>

#include "engine/core/Time.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"
#include "puzzle/items/Key.h"
#include "puzzle/level/GameController.h"
#include "tests/puzzle/objects/InteractiveItemsTest.h"

using Dorvel::SecurePrefs;
using Water::Items::Key;

namespace {

// Stands in for the level screen's key panel: three slots along the top of the screen.
class TestSlots : public Water::Items::KeySlots {
public:
    // Screen positions by slot index, filled in by SetUp. A test that compares them with the key
    // must convert them back to world points.
    std::vector<Engine::Vec2> slots;
    // Slot indices in the order they were switched on, so comparing the whole list also catches a
    // slot reported twice.
    std::vector<int> collected;
    std::optional<Engine::Vec2> SlotScreenPosition(int index) const override {
        // An index outside the filled slots gives no position instead of reading past the vector.
        if (index < 0 || index >= static_cast<int>(slots.size())) return std::nullopt;
        return slots[static_cast<size_t>(index)];
    }
    void SetKeyCollected(int index, bool on) override {
        if (on) collected.push_back(index);
    }
};

class KeyTest : public Testing::InteractiveItemsTest {
protected:
    void SetUp() override {
        InteractiveItemsTest::SetUp();
        // The store must be open before Clear and before the tests seed it. The ASSERT leaves
        // SetUp at once if opening fails.
        ASSERT_TRUE(SecurePrefs::Init("0123456789abcdef", "fedcba9876543210"));
        SecurePrefs::Clear();
        Dorvel::RemoteVars::Reset();
        Dorvel::RemoteVars::Add("HomeScreen", std::int32_t{1}, false);
        // Level 12 is the boundary the cases around 11, 12 and 13 are built on, and the value a
        // collected key must store.
        Water::GameController::SetGameInfo("main", 12);
        panel = Engine::GameObject::Create("Keys", scene)->AddComponent<TestSlots>();
        // The three slots lie at world x -2, 0 and 2 at height 7.5, turned into screen points.
        for (int i = 0; i < 3; ++i) panel->slots.push_back(Screen({-2.0f + 2.0f * static_cast<float>(i), 7.5f}));
    }
    void TearDown() override {
        // The time scale is global and one test slows it, so it is restored here even when that
        // test stops at a failed ASSERT.
        Engine::Time::SetTimeScale(1);
        Dorvel::RemoteVars::Reset();
        SecurePrefs::Shutdown();
        InteractiveItemsTest::TearDown();
    }
    Key* SpawnKey(Engine::Vec2 at) { return Spawn("Items/Key", at)->GetComponent<Key>(); }
    // A drop falling onto the key.
    void DropOn(Key* key) {
        Engine::GameObject* drop = Dorvel::Spawner::Instance()->Spawn("drop");
        drop->transform()->SetParent(Water::Items::Pipe::WaterContainer(), true);
        drop->GetComponent<Engine::Rigidbody2D>()->SetPosition(key->transform()->position() + Engine::Vec2{0, 0.8f});
    }
    TestSlots* panel = nullptr;
};

TEST_F(KeyTest, ShowsOnlyAboveTheLevelOfTheLastKey) {
    struct Case {
        std::int64_t lastKeyLevel;
        bool shown;
    };
    // The key shows only while the current level 12 is greater than the stored one: 11 shows it,
    // while 12 itself already counts as done.
    for (Case c : {Case{0, true}, Case{11, true}, Case{12, false}, Case{13, false}}) {
        // Clearing each round also removes the unlocked flag written by a shown key, which would
        // otherwise make the later hidden cases read true.
        SecurePrefs::Clear();
        SecurePrefs::SetLong(Key::kCollectedKeysLevel, c.lastKeyLevel);
        Key* key = SpawnKey({0, 0});
        Frames();
        EXPECT_EQ(key->gameObject()->activeSelf(), c.shown) << c.lastKeyLevel;
        EXPECT_EQ(SecurePrefs::GetBool(Key::kFeatureUnlocked), c.shown) << c.lastKeyLevel;
    }
}

TEST_F(KeyTest, OldHomeScreenNeverShowsAKeyNorStoresAnything) {
    Dorvel::RemoteVars::ForceSet("HomeScreen", std::int32_t{0});
    Key* key = SpawnKey({0, 0});
    Frames();
    EXPECT_FALSE(key->gameObject()->activeSelf());
    // HasKey tells a flag that was never written from one stored as false, which GetBool could
    // not.
    EXPECT_FALSE(SecurePrefs::HasKey(Key::kFeatureUnlocked));
}

TEST_F(KeyTest, AWaterDropCollectsTheKeyWhichFliesToItsSlot) {
    // With one key already held, the next one must raise the count to 2 and take slot index 1.
    SecurePrefs::SetInt(Key::kCollectedKeys, 1);
    Key* key = SpawnKey({0, 0});
    Frames();
    DropOn(key);
    // The second drop checks that a key touched twice is still counted once.
    DropOn(key);
    Seconds(0.4f);
    EXPECT_EQ(SecurePrefs::GetInt(Key::kCollectedKeys), 2);
    EXPECT_EQ(SecurePrefs::GetLong(Key::kCollectedKeysLevel), 12);
    Seconds(1);
    EXPECT_FALSE(key->gameObject()->activeSelf());
    ASSERT_EQ(panel->collected, std::vector<int>{1});
    Engine::Vec2 slot = camera->ScreenToWorldPoint(panel->slots[1]);
    EXPECT_NEAR(Engine::Vec2::Distance(key->transform()->position(), slot), 0, 0.1f);
}

TEST_F(KeyTest, WithThreeHeldTheCountStaysAtThreeAndTheKeyTakesTheThirdSlot) {
    SecurePrefs::SetInt(Key::kCollectedKeys, 3);
    Key* key = SpawnKey({1, 1});
    Frames();
    DropOn(key);
    Seconds(1.5f);
    EXPECT_EQ(SecurePrefs::GetInt(Key::kCollectedKeys), 3);
    EXPECT_EQ(panel->collected, std::vector<int>{2});
}

TEST_F(KeyTest, VeryShortFramesStillFlyAllTheWay) {
    Key* key = SpawnKey({0, 0});
    Frames();
    DropOn(key);
    // Half a second lets the drop reach the key but not the key reach its slot; the ASSERT below
    // confirms that it is in mid-flight.
    Seconds(0.5f);
    ASSERT_TRUE(key->isFlying());
    // 20 x frame time is far below the arrival distance: the key must keep flying, not vanish.
    Engine::Time::SetTimeScale(0.02f);
    // At scale 0.02 a frame lasts about 0.00033 s, so 20 times that is roughly 0.007 units. Five
    // such frames must move the key a little without ending the flight.
    Engine::Vec2 before = key->transform()->position();
    Frames(5);
    EXPECT_TRUE(key->gameObject()->activeSelf());
    EXPECT_TRUE(panel->collected.empty());
    EXPECT_GT(Engine::Vec2::Distance(before, key->transform()->position()), 0);
    Engine::Time::SetTimeScale(1);
    Seconds(1);
    EXPECT_EQ(panel->collected, std::vector<int>{0});
    EXPECT_FALSE(key->gameObject()->activeSelf());
}

}  // namespace
