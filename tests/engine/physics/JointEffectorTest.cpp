/*
 * Checks surface effectors, fixed joints and hinge joints by letting gravity act for a second or
 * two and measuring where the pieces end up. Tolerances are small where a joint must hold and
 * loose where only the direction of a motion matters. Several tests include a contrast, such as a
 * belt at rest or a piece without a joint, to show that the effector or joint causes the result.
 */
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/SurfaceEffector2D.h"
#include "tests/engine/physics/PhysicsTest.h"

using namespace Engine;

namespace {

using JointEffectorTest = Testing::PhysicsTest;

TEST_F(JointEffectorTest, BeltCarriesABoxAlongItsTopEitherWay) {
    for (float speed : {2.0f, -2.0f}) {
        auto* belt = StaticBox("belt", {0, 0}, {8, 0.5f});
        auto* effector = belt->gameObject()->AddComponent<SurfaceEffector2D>();
        effector->speed = speed;
        Rigidbody2D* box = Crate("box", {0, 0.5f}, {0.5f, 0.5f});
        Steps(100);
        // The product is positive only if the box moved the belt's way, and it asks for more than
        // 0.75 units of travel in either direction.
        EXPECT_GT(box->position().x * speed, 1.5f) << "speed " << speed;
        EXPECT_NEAR(box->velocity().x, speed, 0.1f) << "speed " << speed;
        EXPECT_NEAR(box->position().y, 0.5f, 0.05f) << "the box rides on the belt";
        // Both go before the next round, which puts a new belt and box in the same place.
        Destroy(belt->gameObject());
        Destroy(box->gameObject());
        Steps(1);
    }
    // A belt at rest leaves what lies on it alone.
    auto* still = StaticBox("still", {0, 0}, {8, 0.5f});
    still->gameObject()->AddComponent<SurfaceEffector2D>();
    Rigidbody2D* box = Crate("box", {1, 0.5f}, {0.5f, 0.5f});
    Steps(50);
    EXPECT_NEAR(box->position().x, 1, 1e-3f);
}

TEST_F(JointEffectorTest, FixedJointHoldsAPieceToTheWorld) {
    Rigidbody2D* piece = Crate("piece", {1, 2}, {2, 0.5f});
    auto* joint = piece->gameObject()->AddComponent<FixedJoint2D>();
    // Anchors are local: (-1, 0) on a piece at (1, 2) is its left end, world point (0, 2). The
    // weight lands 1.5 to the right of it, so the joint has to resist turning as well as falling.
    joint->SetAnchor({-1, 0});
    Rigidbody2D* loose = Crate("loose", {5, 2}, {2, 0.5f});
    Ball("weight", {1.5f, 3}, 0.3f)->SetMass(2);  // lands on the held piece
    Steps(100);
    EXPECT_TRUE(joint->exists());
    EXPECT_NEAR(piece->position().x, 1, 0.05f);
    EXPECT_NEAR(piece->position().y, 2, 0.05f);
    EXPECT_NEAR(piece->rotation(), 0, 2);
    EXPECT_EQ(joint->connectedAnchor(), (Vec2{0, 2})) << "auto-configured: the world point under the anchor";
    EXPECT_LT(loose->position().y, -5) << "without a joint it falls";

    // A pooled piece gets its joint back when it returns.
    piece->gameObject()->SetActive(false);
    // The joint lives in the world only while its body does, so it goes at once and is rebuilt on
    // activation.
    EXPECT_FALSE(joint->exists());
    piece->gameObject()->SetActive(true);
    EXPECT_TRUE(joint->exists());
}

TEST_F(JointEffectorTest, FixedJointToAnotherBodyKeepsThemTogether) {
    Rigidbody2D* a = Crate("a", {0, 0}, {1, 1});
    Rigidbody2D* b = Crate("b", {1.5f, 0}, {1, 1});
    b->gameObject()->AddComponent<FixedJoint2D>()->SetConnectedBody(a);
    // Only one body is twisted, so the other can keep the same angle only if the joint passes the
    // turn on.
    a->AddTorque(5, ForceMode2D::Impulse);
    Steps(50);
    EXPECT_NEAR(Vec2::Distance(a->position(), b->position()), 1.5f, 0.02f);
    EXPECT_NEAR(b->rotation() - a->rotation(), 0, 1);
    // The pair still falls: the joint ties the bodies to each other, not to the world.
    EXPECT_LT(a->position().y, -1);
}

TEST_F(JointEffectorTest, HingeLetsABoardSwingAboutItsPin) {
    Rigidbody2D* board = Crate("board", {0, 0}, {2, 0.2f});
    auto* hinge = board->gameObject()->AddComponent<HingeJoint2D>();
    hinge->SetAnchor({-1, 0});
    Steps(100);
    // The anchor taken back to world space; it must still be where the board's left end began.
    Vec2 pin = board->transform()->TransformPoint({-1, 0});
    EXPECT_NEAR(pin.x, -1, 0.02f);
    EXPECT_NEAR(pin.y, 0, 0.02f);
    // The centre is 1 from the pin, so a drop of 0.3 means a swing of over 17 degrees, and
    // swinging down from the left end is clockwise, a negative angle.
    EXPECT_LT(board->position().y, -0.3f) << "the free end swung down";
    EXPECT_LT(hinge->jointAngle(), -20);
}

}  // namespace

namespace {

// A hinged piece made at one place and set to its level pose before its first step turns about the
// pose, not about where it was made.
using JointMoveTest = Testing::PhysicsTest;

TEST_F(JointMoveTest, AHingedPieceMovedBeforeItsFirstStepHingesWhereItWasPut) {
    Engine::Rigidbody2D* rb = Crate("wheel", {0, 0}, {2, 0.2f});
    rb->gameObject()->AddComponent<Engine::HingeJoint2D>();
    // The joint already exists when the wheel moves. A pin left at the origin would pull the wheel
    // back across the 5 units between the two places.
    rb->transform()->SetPosition({3, 4});
    Steps(50);
    EXPECT_NEAR(rb->transform()->position().x, 3, 0.05f);
    EXPECT_NEAR(rb->transform()->position().y, 4, 0.05f);
}

}  // namespace
