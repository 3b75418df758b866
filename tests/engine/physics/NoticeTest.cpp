/*
 * Checks that collision and trigger notices reach both sides of a pair in order, and that handlers
 * may change the world while a notice is being delivered. Recorders on different objects append to
 * one shared journal, so the position of an entry also shows who was told first. A test builds a
 * small scene, runs a number of physics steps and then reads the journal or the world. The last
 * test swaps the recorders for handlers that destroy, create and deactivate objects.
 */
#include <algorithm>

#include "tests/engine/physics/PhysicsTest.h"

using namespace Engine;
using Testing::NoticeRecorder;

namespace {

class NoticeTest : public Testing::PhysicsTest {
protected:
    NoticeRecorder* Listen(GameObject* go, const std::string& label) {
        auto* r = go->AddComponent<NoticeRecorder>();
        r->journal = &journal;
        r->label = label;
        return r;
    }
    int Count(const std::string& entry) const { return static_cast<int>(std::count(journal.begin(), journal.end(), entry)); }
    std::vector<std::string> journal;
};

TEST_F(NoticeTest, CollisionEnterStayExitInOrderWithContactData) {
    auto* ground = StaticBox("ground", {0, 0}, {10, 1});
    Rigidbody2D* ball = Ball("ball", {0, 2});
    auto* ballNotes = Listen(ball->gameObject(), "ball");
    Listen(ground->gameObject(), "ground");
    // The ball's lower edge starts at 1.5 and the ground's top is at 0.5, so it falls one unit,
    // lands and then stays in contact.
    Steps(60);
    ASSERT_FALSE(journal.empty());
    // The pair's older collider (the ground) hears first.
    EXPECT_EQ(journal[0], "ground.Enter:ball");
    EXPECT_EQ(journal[1], "ball.Enter:ground");
    EXPECT_EQ(Count("ball.Enter:ground"), 1);
    EXPECT_GT(Count("ball.Stay:ground"), 5);
    EXPECT_EQ(Count("ball.Exit:ground"), 0);

    // Seen from the ball, collider is the ground and otherCollider is the ball itself; rigidbody
    // is null because the ground has no Rigidbody2D.
    const Collision2D& hit = ballNotes->lastEnter;
    EXPECT_EQ(hit.otherCollider->gameObject()->name(), "ball");
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.otherRigidbody, ball);
    ASSERT_GE(hit.contactCount(), 1);
    EXPECT_NEAR(hit.GetContact(0).normal.y, 1, 1e-4f) << "the normal points from the ground toward the ball";
    EXPECT_NEAR(hit.GetContact(0).point.y, 0.5f, 0.05f);
    EXPECT_LT(hit.relativeVelocity.y, -3) << "taken before the contact stopped the ball";

    journal.clear();
    // Moving the ball away ends the contact; the next step must tell both sides, and later steps
    // must not repeat it.
    ball->SetPosition({0, 5});
    Steps(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"ground.Exit:ball", "ball.Exit:ground"}));
    journal.clear();
    Steps(3);
    EXPECT_TRUE(journal.empty());
}

TEST_F(NoticeTest, TriggerNoticesReachBothSidesAndTheBodyObject) {
    auto* zone = StaticBox("zone", {0, 0}, {4, 1});
    zone->SetIsTrigger(true);
    Listen(zone->gameObject(), "zone");
    // The collider sits on a child: the body's object hears about it as well.
    GameObject* drop = Object("drop", {0, 2});
    auto* rb = drop->AddComponent<Rigidbody2D>();
    GameObject* shell = GameObject::Create("shell", drop->transform());
    shell->AddComponent<CircleCollider2D>()->SetRadius(0.2f);
    // The recorder sits on the parent and the collider on the child, so the zone hears the name
    // shell while drop still receives its own notices.
    Listen(drop, "drop");
    Steps(100);
    EXPECT_EQ(Count("zone.TriggerEnter:shell"), 1);
    EXPECT_EQ(Count("drop.TriggerEnter:zone"), 1);
    EXPECT_GT(Count("zone.TriggerStay:shell"), 0);
    EXPECT_EQ(Count("zone.TriggerExit:shell"), 1);
    EXPECT_EQ(Count("drop.TriggerExit:zone"), 1);
    EXPECT_LT(rb->position().y, -1) << "a trigger does not hold the drop";
    auto enter = std::find(journal.begin(), journal.end(), "zone.TriggerEnter:shell");
    auto exit = std::find(journal.begin(), journal.end(), "zone.TriggerExit:shell");
    EXPECT_LT(enter, exit);
}

// Reacts to a landing by changing the world: the ground object destroys what hit it and spawns a body.
class Spawner : public Component, public CollisionHandler2D {
public:
    int spawned = 0;
    // The new ball appears at {3, 3}, above the ground that carries this handler, so it lands as
    // well: a and b give the first two landings, their successors the rest.
    void OnCollisionEnter2D(const Collision2D& c) override {
        if (c.gameObject()) Destroy(c.gameObject());
        auto* go = GameObject::Create("spawn" + std::to_string(spawned++));
        go->transform()->SetPosition({3, 3});
        go->AddComponent<Rigidbody2D>();
        go->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
    }
};

// Switches its own collider off and its object away as soon as it touches anything.
class Vanisher : public Component, public CollisionHandler2D {
public:
    void OnCollisionEnter2D(const Collision2D&) override { gameObject()->SetActive(false); }
};

TEST_F(NoticeTest, ChangingTheWorldInsideANoticeIsSafe) {
    auto* ground = StaticBox("ground", {3, 0}, {8, 1});
    auto* spawner = ground->gameObject()->AddComponent<Spawner>();
    StaticBox("ledge", {-3, 0}, {2, 1});
    Ball("a", {2, 2}, 0.25f);
    Ball("b", {4, 2}, 0.25f);
    Rigidbody2D* c = Ball("c", {-3, 2}, 0.25f);
    c->gameObject()->AddComponent<Vanisher>();
    Steps(200);
    // Every landing, including those of the spawned balls, was answered by a new ball.
    EXPECT_GE(spawner->spawned, 4);
    EXPECT_FALSE(c->gameObject()->activeSelf());
    // Ball c would rest with its centre at 0.75, the ledge's top at 0.5 plus the radius 0.25, so
    // finding nothing here shows that its collider is gone.
    EXPECT_EQ(Physics2D::OverlapPoint({-3, 0.75f}), nullptr);
    EXPECT_GT(world->bodyCount(), 0);
}

}  // namespace
