/*
 * Covers four small behaviour components, each put on or found on an object in a play scene: a
 * timer that ends a steam puff, a stopper for bodies that fall out, removal by tapping, and a
 * glass that notices hot boards. The tests count event calls through listeners that capture local
 * counters, then step frames so that physics and input can raise the events. Exact counts matter
 * here, since several of these events must not repeat.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "puzzle/items/PhysicsHelpers.h"
#include "tests/puzzle/objects/PassiveItemsTest.h"

namespace {

using Testing::PassiveItemsTest;
using namespace Water::Items;

TEST_F(PassiveItemsTest, ParticleTimerWithNoDurationReturnsOnItsFirstFrame) {
    Engine::GameObject* steam = Dorvel::Spawner::Instance()->Spawn("steam");
    ASSERT_NE(steam, nullptr);
    // Switched off while the duration changes, so the activation below already starts with 0.
    steam->SetActive(false);
    steam->GetComponent<ParticleTimer>()->duration = 0;
    steam->SetActive(true);
    Frames();
    EXPECT_FALSE(steam->activeSelf());
}

TEST_F(PassiveItemsTest, StopperFiresOnceWhenTheBodyFallsOutOfTheLevel) {
    Engine::GameObject* go = Engine::GameObject::Create("Falling", scene);
    go->transform()->SetPosition({0, -8});
    go->AddComponent<Engine::Rigidbody2D>();
    auto* stopper = go->AddComponent<Rigidbody2DStopper>();
    int fired = 0;
    stopper->onDisabled.AddListener([&] { ++fired; });
    // The run goes on after the body has passed the limit, so a count of 1 also shows that the
    // event is not raised on each later frame.
    Frames(60);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(stopper->enabled());
    EXPECT_FALSE(go->GetComponent<Engine::Rigidbody2D>()->simulated());
    // Active again but not enabled again: nothing re-arms.
    go->SetActive(false);
    go->SetActive(true);
    Frames(10);
    EXPECT_EQ(fired, 1);
    stopper->SetEnabled(true);  // re-armed: simulated again, below the floor, so it fires again
    Frames(2);
    EXPECT_EQ(fired, 2);
}

// A tap removes the piece under it; a tap where another piece's collider is found first removes nothing.
TEST_F(PassiveItemsTest, TapRemovesOnlyThePieceFoundUnderThePointer) {
    Item* ball = Place("BallStatic1", "0 0 0 1 1", "");
    Item* other = Place("BallStatic1", "3 0 0 1 1", "");
    auto* remove = ball->gameObject()->AddComponent<RemoveOnTouch>();
    int removed = 0;
    remove->onRemoved.AddListener([&] { ++removed; });
    // Input takes screen points, so the world position goes through the camera. This first tap
    // lands on the other ball, 3 units away, and must leave the one with the component alone.
    Engine::Input::InjectPointerDown(Screen({3, 0}));
    Frames();
    Engine::Input::InjectPointerUp(Screen({3, 0}));
    Frames();
    EXPECT_EQ(removed, 0);
    EXPECT_FALSE(ball->gameObject()->isDestroyed());
    // Slightly off the centre but still on the ball. The press alone removes it: the count is
    // checked before the release.
    Engine::Input::InjectPointerDown(Screen({0.1f, 0.1f}));
    Frames();
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(other->gameObject()->isDestroyed());
    Engine::Input::InjectPointerUp(Screen({0.1f, 0.1f}));
    Frames();
}

TEST_F(PassiveItemsTest, FlipGlassReportsHotContactsOnly) {
    Place("HotBoardStatic", "0 0 0 1 1", R"({"size":{"x":3,"y":0.3}})");
    Place("BoardStatic", "5 0 0 1 1", R"({"size":{"x":3,"y":0.3}})");
    int collided = 0, stuck = 0;
    std::vector<FlipGlass*> glasses;
    for (float x : {0.0f, 5.0f}) {
        Engine::GameObject* go = Engine::GameObject::Create("Flip", scene);
        // The box's lower edge starts at 0.6 - 0.25 = 0.35 and the board's top is at 0.15, so it
        // falls 0.2 units. No frame has run when the listeners are added, so the first contact is
        // not missed.
        go->transform()->SetPosition({x, 0.6f});
        go->AddComponent<Engine::Rigidbody2D>();
        go->AddComponent<Engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
        glasses.push_back(go->AddComponent<FlipGlass>());
    }
    glasses[0]->onCollided.AddListener([&] { ++collided; });
    glasses[0]->onStick.AddListener([&] { ++stuck; });
    int otherCalls = 0;
    glasses[1]->onCollided.AddListener([&] { ++otherCalls; });
    glasses[1]->onStick.AddListener([&] { ++otherCalls; });
    Frames(40);
    EXPECT_EQ(collided, 1);
    // Contact begins once but lasts, so onStick keeps being raised while the box rests on the hot
    // board.
    EXPECT_GT(stuck, 5);
    EXPECT_EQ(otherCalls, 0);
}

}  // namespace
