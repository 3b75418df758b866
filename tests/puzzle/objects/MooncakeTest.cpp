/*
 * Covers how a cake is caught and eaten by a glass, and what happens when it misses. Some tests
 * wake the cake and let it fall through the real physics; others leave it asleep and hand it
 * made-up contacts, so that a single touch can be examined alone. Either way the outcome is read
 * from the cake's glass, its state and whether its object is still active.
 */
#include <cmath>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "puzzle/items/Mooncake.h"
#include "puzzle/items/SleepStart.h"
#include "puzzle/water/Glass.h"
#include "tests/puzzle/objects/InteractiveItemsTest.h"

using Water::Items::Glass;
using Water::Items::Mooncake;

namespace {

class MooncakeTest : public Testing::InteractiveItemsTest {
protected:
    Glass* SpawnGlass(Engine::Vec2 at) {
        Glass* g = Spawn("Items/Glass", at)->GetComponent<Glass>();
        // A static glass stays where it was put, so it cannot fall or tip before the cake arrives.
        g->rb()->SetBodyType(Engine::RigidbodyType2D::Static);
        return g;
    }
    Mooncake* SpawnCake(Engine::Vec2 at) { return Spawn("Items/Mooncake", at)->GetComponent<Mooncake>(); }
    // A cake hangs asleep until this call, so tests that skip it control every contact themselves.
    static void Wake(Mooncake* cake) { cake->GetComponent<Water::Items::SleepStart>()->Simulate(); }
    // A contact as the physics reports it, from a collider of `from`.
    static Engine::Collision2D ContactWith(Engine::GameObject* from) {
        Engine::Collision2D c;
        // Only the collider is filled in, so a cake handling this contact has nothing but the
        // touching object to judge by.
        c.collider = from->GetComponentInChildren<Engine::Collider2D>(true);
        return c;
    }
};

TEST_F(MooncakeTest, AGlassEatsACakeThatFallsIntoIt) {
    Glass* glass = SpawnGlass({0, -2});
    Mooncake* cake = SpawnCake({0, 1});
    Frames();
    Wake(cake);
    Seconds(1);
    EXPECT_EQ(cake->glass(), glass);
    // Once caught, the cake has its body and collider switched off, so physics no longer moves it
    // while it is being eaten.
    EXPECT_FALSE(cake->rb->simulated());
    EXPECT_FALSE(cake->collider->enabled());
    Seconds(1.5f);
    EXPECT_EQ(cake->state, Mooncake::State::Eaten);
    EXPECT_FALSE(cake->gameObject()->activeSelf());
}

TEST_F(MooncakeTest, ACakeThatMissesEveryGlassFallsOut) {
    SpawnGlass({3, -2});
    // The cake falls at x -3 while the glass stands at x 3, so the two never meet.
    Mooncake* cake = SpawnCake({-3, 1});
    Frames();
    Wake(cake);
    Seconds(3);
    EXPECT_EQ(cake->state, Mooncake::State::Fallen);
    EXPECT_FALSE(cake->gameObject()->activeSelf());
    EXPECT_EQ(cake->glass(), nullptr);
}

TEST_F(MooncakeTest, OnlyAnObjectNamedGlassStartsTheEating) {
    Glass* glass = SpawnGlass({0, -2});
    Mooncake* cake = SpawnCake({0, 4});
    Frames();
    Engine::GameObject* wall = glass->transform()->Find("WallLeft")->gameObject();
    // The wall belongs to the same glass, yet touching it must not count; only the child named
    // Glass starts the eating.
    cake->OnCollisionEnter2D(ContactWith(wall));
    EXPECT_EQ(cake->glass(), nullptr);
    Engine::GameObject* board = Spawn("Items/BoardStatic", {5, 0});
    cake->OnCollisionEnter2D(ContactWith(board));
    EXPECT_EQ(cake->glass(), nullptr);
    cake->OnCollisionEnter2D(ContactWith(glass->transform()->Find("Glass")->gameObject()));
    EXPECT_EQ(cake->glass(), glass);
}

TEST_F(MooncakeTest, ASecondGlassDoesNotTakeACakeBeingEaten) {
    Glass* first = SpawnGlass({-2, -2});
    Glass* second = SpawnGlass({2, -2});
    // The cake hangs midway between the glasses, so only the order of the contacts decides which
    // one keeps it.
    Mooncake* cake = SpawnCake({0, 3});
    Frames();
    cake->OnCollisionEnter2D(ContactWith(first->transform()->Find("Glass")->gameObject()));
    cake->OnCollisionEnter2D(ContactWith(second->transform()->Find("Glass")->gameObject()));
    EXPECT_EQ(cake->glass(), first);
}

TEST_F(MooncakeTest, ACakeTouchingRightAtTheMouthIsEatenWithoutANaN) {
    Glass* glass = SpawnGlass({0, -2});
    Frames();
    // Without a mouth marker the glass's own position serves as the mouth.
    Engine::Vec2 mouth = glass->mouthMarker ? glass->mouthMarker->transform()->position() : glass->transform()->position();
    Mooncake* cake = SpawnCake(mouth);
    Frames();
    cake->OnCollisionEnter2D(ContactWith(glass->transform()->Find("Glass")->gameObject()));
    // Spawned exactly at the mouth, the cake has no distance to travel. A scale worked out as
    // remaining over starting distance would be 0/0 here, so one frame must finish the cake with a
    // finite scale.
    EXPECT_EQ(cake->startDistance, 0);
    Frames();
    EXPECT_EQ(cake->state, Mooncake::State::Eaten);
    Engine::Vec2 s = cake->transform()->localScale();
    EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
}

}  // namespace
