/*
 * Drives bodies and colliders through the engine's physics API and checks what the simulation and
 * the point and ray queries then report. Most tests build objects with the fixture's helpers,
 * change a property, run some fixed steps and compare positions, masses or query results. Some
 * changes must show at once and others after the next step, so where Steps is called is part of
 * what is tested. Bad input must leave an error in the log and the world usable.
 */
#include <cmath>
#include <limits>

#include "engine/core/Layers.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/resources/TypeRegistry.h"
#include "tests/engine/physics/PhysicsTest.h"

using namespace Engine;

namespace {

using BodyTest = Testing::PhysicsTest;

TEST_F(BodyTest, ExplicitMassSurvivesTypeShapeAndColliderChanges) {
    Rigidbody2D* rb = Crate("crate", {0, 0}, {1, 1});
    rb->SetMass(3);
    EXPECT_FLOAT_EQ(rb->mass(), 3);
    // Box2D gives a kinematic body no mass, so the explicit 3 has to be put back when the body
    // turns dynamic again.
    rb->SetBodyType(RigidbodyType2D::Kinematic);
    rb->SetBodyType(RigidbodyType2D::Dynamic);
    EXPECT_FLOAT_EQ(rb->mass(), 3);
    rb->GetComponent<BoxCollider2D>()->SetSize({2, 4});
    rb->gameObject()->AddComponent<CircleCollider2D>()->SetOffset({3, 0});
    // Fixed rotation takes the inertia away, and switching it makes Box2D work out mass from the
    // shapes again. Both the 3 and a positive inertia must be back afterwards.
    rb->SetFixedRotation(true);
    rb->SetFixedRotation(false);
    EXPECT_FLOAT_EQ(rb->mass(), 3);
    EXPECT_GT(rb->inertia(), 0);
    // Reactivation makes a new body with the same mass.
    rb->gameObject()->SetActive(false);
    rb->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(rb->mass(), 3);

    rb->SetUseAutoMass(true);
    // The box gives 2 x 4 = 8 and the circle, at its default radius of 0.5, gives pi x 0.25, about
    // 8.785 together.
    EXPECT_NEAR(rb->mass(), 8 + kPi * 0.25f, 1e-3f) << "density 1 times the area of both colliders";

    LogCapture log;
    rb->SetMass(0);
    rb->SetMass(std::numeric_limits<float>::quiet_NaN());
    // Zero and NaN are each refused with one error.
    EXPECT_EQ(log.count(LogLevel::Error), 2);
}

TEST_F(BodyTest, UnusableSizesAndScalesAreRejectedNotPassedOn) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        Vec2 size, scale;
    };
    // Each case spoils one value: a zero, NaN or infinite size, or a zero or NaN scale.
    const Case cases[] = {{{0, 1}, {1, 1}}, {{1, nan}, {1, 1}}, {{inf, 1}, {1, 1}}, {{1, 1}, {0, 1}}, {{1, 1}, {1, nan}}};
    for (const Case& c : cases) {
        LogCapture log;
        GameObject* go = Object("bad", {0, 0});
        go->transform()->SetLocalScale(c.scale);
        auto* rb = go->AddComponent<Rigidbody2D>();
        auto* box = go->AddComponent<BoxCollider2D>();
        box->SetSize(c.size);
        EXPECT_FALSE(box->hasShapes()) << c.size.x << "," << c.size.y << " scale " << c.scale.x << "," << c.scale.y;
        EXPECT_TRUE(log.contains(LogLevel::Error, "zero or non-finite"));
        EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
        Steps(1);
        // A body left without shapes must still step to a finite position.
        EXPECT_TRUE(std::isfinite(rb->position().y));
        // Made sound again, the collider comes back.
        box->SetSize({1, 1});
        go->transform()->SetLocalScale({1, 1});
        Steps(1);
        EXPECT_TRUE(box->hasShapes());
        // The body may have fallen meanwhile, so the query follows it instead of asking at the
        // origin.
        EXPECT_NE(Physics2D::OverlapPoint(rb->position()), nullptr);
        // Removed so that it cannot answer the next case's query at the origin.
        Destroy(go);
        Steps(1);
    }
}

TEST_F(BodyTest, ShapesBox2DCannotTakeAreLeftOutWithAnError) {
    // Each would trip one of Box2D's own assertions (impact solver, polygon area, inertia).
    struct Case {
        const char* what;
        Vec2 size, offset, scale;
        bool circle;
    };
    // The tiny shapes fail by rounding. The box has mass 0.0001 and sits 300 out on both axes, so
    // its inertia about the body's origin is about 0.0001 x 180000 = 18, while its own is about
    // 1.7e-9. A float near 18 cannot hold such a small part, so taking the offset's share away
    // again leaves nothing reliable.
    const Case cases[] = {
        {"huge box", {3.4e38f, 1}, {0, 0}, {1, 1}, false},
        {"box beyond reach", {2400, 1}, {0, 0}, {1, 1}, false},
        {"box scaled beyond reach", {1, 1}, {0, 0}, {5000, 1}, false},
        {"sliver", {1, 1e-4f}, {0, 0}, {1, 1}, false},
        {"tiny box far from its body", {0.01f, 0.01f}, {300, 300}, {1, 1}, false},
        {"tiny circle far from its body", {0.002f, 0}, {400, 0}, {1, 1}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogCapture log;
        GameObject* go = Object("bad", {0, 0});
        go->transform()->SetLocalScale(c.scale);
        auto* rb = go->AddComponent<Rigidbody2D>();
        Collider2D* collider = nullptr;
        if (c.circle) {
            auto* circle = go->AddComponent<CircleCollider2D>();
            // For circles the x of size is the radius and y is unused.
            circle->SetRadius(c.size.x);
            collider = circle;
        } else {
            auto* box = go->AddComponent<BoxCollider2D>();
            box->SetSize(c.size);
            collider = box;
        }
        // Set last, so that the shape is judged with size, scale and offset all in place.
        collider->SetOffset(c.offset);
        EXPECT_FALSE(collider->hasShapes());
        EXPECT_TRUE(log.contains(LogLevel::Error, "it is left out"));
        // Gives the solver something to collide near the shapeless body, where a bad value would
        // spread into its position.
        Crate("falls on it", {0, 3}, {1, 1});
        Steps(30);
        EXPECT_TRUE(std::isfinite(rb->position().y));
        Destroy(go);
        Steps(1);
    }
}

TEST_F(BodyTest, NotSimulatedBodiesTakePartInNothing) {
    StaticBox("ground", {0, -3}, {10, 1});
    Rigidbody2D* plank = Crate("plank", {0, 0}, {4, 0.5f});
    plank->SetBodyType(RigidbodyType2D::Kinematic);
    Rigidbody2D* ball = Ball("ball", {0, 1}, 0.25f);
    plank->SetSimulated(false);
    // At x = 1.5 the point is inside the plank, which reaches to 2, and clear of the ball at x =
    // 0.
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0}), nullptr);
    // The ray runs from y = 2 down to -0.5: through the plank, but short of the ground's top at
    // -2.5, so any hit would be the plank.
    EXPECT_FALSE(Physics2D::Raycast({1.5f, 2}, {0, -1}, 2.5f));
    EXPECT_FALSE(plank->GetComponent<BoxCollider2D>()->OverlapPoint({1.5f, 0}));
    Steps(30);
    // A ball resting on the plank would stay at 0.25 + 0.25 = 0.5.
    EXPECT_LT(ball->position().y, -0.5f) << "the ball fell through the unsimulated plank";
    // The plank was moved while out of the world; simulated again, queries find it there at once.
    plank->transform()->SetPosition({0, 5});
    plank->SetSimulated(true);
    // No step comes in between: SetSimulated itself must carry the new position to the body.
    EXPECT_NE(Physics2D::OverlapPoint({1.5f, 5}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0}), nullptr);
}

TEST_F(BodyTest, ActivationAndLayersUpdateTheWorld) {
    int pieces = Layers::Add("Pieces");
    StaticBox("ground", {0, 0}, {10, 1});
    Rigidbody2D* ball = Ball("ball", {0, 1.5f}, 0.25f);
    Steps(30);
    // The ground's top is at 0.5 and the radius is 0.25, so the ball rests at 0.75.
    EXPECT_NEAR(ball->position().y, 0.75f, 0.05f);
    int bodies = world->bodyCount();

    ball->gameObject()->SetActive(false);
    // Deactivation takes the body out of the world at once, and activation puts it back where it
    // lay, both without a step.
    EXPECT_EQ(world->bodyCount(), bodies - 1);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0.75f}), nullptr);
    ball->gameObject()->SetActive(true);
    EXPECT_NE(Physics2D::OverlapPoint({0, 0.75f}), nullptr);

    Physics2D::IgnoreLayerCollision(pieces, 0);
    // Read with the layers swapped, since a pair is ignored in both directions.
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(0, pieces));
    Steps(20);
    EXPECT_NEAR(ball->position().y, 0.75f, 0.05f) << "still on Default: it rests";
    // The ball already touches the ground, so changing its layer must also end that contact, not
    // just filter new ones.
    ball->gameObject()->SetLayer(pieces);
    Steps(30);
    EXPECT_LT(ball->position().y, 0) << "on Pieces it falls through the ground";
    Physics2D::IgnoreLayerCollision(pieces, 0, false);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, pieces));
}

TEST_F(BodyTest, TransformsFollowBodiesAndMovesReachBodies) {
    StaticBox("ground", {0, 0}, {10, 1});
    Rigidbody2D* crate = Crate("crate", {0, 3}, {1, 1});
    Steps(10);
    EXPECT_EQ(crate->transform()->position(), crate->position());
    EXPECT_LT(crate->transform()->position().y, 3);

    // A static collider moved by the game is found at its new place after the next step.
    GameObject* ground = Physics2D::OverlapPoint({4.9f, 0})->gameObject();
    ground->transform()->SetPosition({0, -10});
    Steps(1);
    EXPECT_EQ(Physics2D::OverlapPoint({4.9f, 0}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({4.9f, -10}), nullptr);

    // A collider made a child of a body joins that body.
    auto* loose = StaticBox("segment", {7, 7}, {1, 0.2f});
    loose->transform()->SetParent(crate->transform());
    Steps(1);
    // The new parent is taken up during the step, so the attached body is read after it.
    EXPECT_EQ(loose->attachedRigidbody(), crate);
    Vec2 before = loose->transform()->position();
    Steps(5);
    EXPECT_LT(loose->transform()->position().y, before.y);
    // The shape must have moved along with the transform, or the point at the segment's own centre
    // would miss it.
    EXPECT_TRUE(loose->OverlapPoint(loose->transform()->position()));
}

TEST_F(BodyTest, KinematicMovesLandExactlyAndSpeedsAreClamped) {
    Rigidbody2D* lift = Crate("lift", {0, 0}, {1, 1});
    lift->SetBodyType(RigidbodyType2D::Kinematic);
    lift->MovePosition({1, 0.5f});
    lift->MoveRotation(30);
    Steps(1);
    EXPECT_EQ(lift->position(), (Vec2{1, 0.5f}));
    EXPECT_FLOAT_EQ(lift->rotation(), 30);
    // The speed is zero again after the move, so the lift does not drift on in the next step.
    EXPECT_EQ(lift->velocity(), (Vec2{0, 0}));

    // Without gravity, only the speed limits can change these velocities.
    Physics2D::SetGravity({0, 0});
    Rigidbody2D* fast = Ball("fast", {10, 0}, 0.1f);
    Rigidbody2D* capped = Ball("capped", {20, 0}, 0.1f);
    capped->SetMaxSpeed(3);
    fast->SetVelocity({0, 60});
    capped->SetVelocity({0, 60});
    Steps(1);
    EXPECT_NEAR(fast->velocity().y, 60, 1e-3f);
    // The body's own limit cuts 60 to 3, while the other ball, with no limit of its own, keeps 60.
    EXPECT_NEAR(capped->velocity().length(), 3, 1e-4f);
    Physics2D::SetMaxTranslationSpeed(5);
    fast->SetVelocity({0, -60});
    Steps(1);
    EXPECT_NEAR(fast->velocity().length(), 5, 1e-4f);
    // With both limits set the lower one wins: 3 for this ball and the world's 5 for the other.
    EXPECT_NEAR(capped->velocity().length(), 3, 1e-4f);
}

TEST_F(BodyTest, ForcesImpulsesAndTorque) {
    Physics2D::SetGravity({0, 0});
    Rigidbody2D* rb = Crate("crate", {0, 0}, {1, 1});
    rb->SetMass(2);
    rb->SetAngularDrag(0);
    rb->AddForce({4, 0}, ForceMode2D::Impulse);
    // An impulse changes the velocity at once by impulse over mass, 4 / 2 = 2, with no step
    // needed.
    EXPECT_NEAR(rb->velocity().x, 2, 1e-5f);
    // The default mode is a lasting force: 100 / 2 = 50 units/s² times 0.02 s gives that 1.
    rb->AddForce({100, 0});  // over one step of 0.02 s: +1 unit/s
    Steps(1);
    EXPECT_NEAR(rb->velocity().x, 3, 1e-4f);
    rb->AddTorque(-4, ForceMode2D::Impulse);
    EXPECT_LT(rb->angularVelocity(), 0);
    // Pushing up at the crate's right edge must move the body as well as turn it.
    rb->AddForceAtPosition({0, 2}, rb->position() + Vec2{0.5f, 0}, ForceMode2D::Impulse);
    EXPECT_GT(rb->velocity().y, 0);
}

TEST_F(BodyTest, ConcavePolygonsAreSplitAndBrokenOnesRejected) {
    auto* l = Object("ell", {0, 0})->AddComponent<PolygonCollider2D>();
    l->SetPoints({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
    EXPECT_TRUE(l->hasShapes());
    EXPECT_TRUE(l->OverlapPoint({2.5f, 0.5f}));
    EXPECT_TRUE(l->OverlapPoint({0.5f, 2.5f}));
    // The point lies on the line between the corners (3, 1) and (1, 3), which a single convex hull
    // of the outline would reach.
    EXPECT_FALSE(l->OverlapPoint({2, 2})) << "the notch stays empty";

    // A ten-sided convex outline exceeds Box2D's eight corners and is split as well.
    std::vector<Vec2> round;
    // Corners 36 degrees apart on a circle of radius 1 about (10, 0); the first is (11, 0), so
    // 10.9 is just inside it.
    for (int i = 0; i < 10; ++i) round.push_back(Vec2::Rotate({1, 0}, 36.0f * static_cast<float>(i)) + Vec2{10, 0});
    auto* disc = Object("disc", {0, 0})->AddComponent<PolygonCollider2D>();
    disc->SetPoints(round);
    EXPECT_TRUE(disc->OverlapPoint({10, 0}));
    EXPECT_TRUE(disc->OverlapPoint({10.9f, 0}));

    LogCapture log;
    auto* bow = Object("bowtie", {20, 0})->AddComponent<PolygonCollider2D>();
    // The second and fourth edges cross, yet the signed area is 1, so the crossing is what gets
    // reported and not a lack of area.
    bow->SetPoints({{0, 0}, {3, 0}, {0, 2}, {2, 2}});
    EXPECT_FALSE(bow->hasShapes());
    EXPECT_TRUE(log.contains(LogLevel::Error, "crosses itself"));
    // The middle corner lies on the line between the others and adds nothing, which leaves two.
    bow->SetPoints({{0, 0}, {1, 0}, {2, 0}});
    EXPECT_TRUE(log.contains(LogLevel::Error, "fewer than three"));
    // The cross terms are 0, -1, 1 and 0, so the signed area is exactly zero.
    bow->SetPoints({{0, 0}, {1, 1}, {1, 0}, {0, 1}});  // the two halves cancel out
    EXPECT_TRUE(log.contains(LogLevel::Error, "no area"));
}

TEST_F(BodyTest, CapsulesAndScaledCircles) {
    auto* go = Object("capsule", {0, 0});
    auto* capsule = go->AddComponent<CapsuleCollider2D>();
    capsule->SetSize({1, 3});
    EXPECT_TRUE(capsule->OverlapPoint({0, 1.45f}));
    // The upper cap is centred at (0, 1) with radius 0.5, and this point is about 0.60 from it. A
    // plain 1 x 3 box would contain it.
    EXPECT_FALSE(capsule->OverlapPoint({0.45f, 1.4f})) << "the cap is round";
    EXPECT_TRUE(capsule->OverlapPoint({0.45f, 0}));
    capsule->SetDirection(CapsuleDirection2D::Horizontal);
    capsule->SetSize({3, 1});
    EXPECT_TRUE(capsule->OverlapPoint({1.45f, 0}));
    EXPECT_FALSE(capsule->OverlapPoint({0, 0.6f}));

    auto* ball = Object("big", {5, 0});
    ball->transform()->SetLocalScale({2, 2});
    ball->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    // The scale doubles the radius to 1, so the circle reaches from x = 4 to 6.
    EXPECT_NE(Physics2D::OverlapPoint({5.9f, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({6.1f, 0}), nullptr);
}

}  // namespace

namespace {

// Resolves every object reference to null, which is enough here because none of the fields set
// below refers to an object.
class NoRefs : public Engine::FieldContext {
public:
    Engine::GameObject* Resolve(const Engine::Json&) override { return nullptr; }
};

TEST_F(BodyTest, RegisteredTypesTakeTheirFieldsFromTemplates) {
    RegisterPhysicsTypes();
    auto& registry = TypeRegistry::Instance();
    GameObject* go = Object("made", {0, 0});
    go->SetActive(false);  // as a template builds: fields first, then activation
    NoRefs ctx;
    ctx.source = "test";
    auto* rb = static_cast<Rigidbody2D*>(go->AddComponent(registry.Create("Rigidbody2D"), false));
    registry.SetFields(*rb, *registry.Find("Rigidbody2D"),
                       Json::parse(R"({"bodyType": "Kinematic", "mass": 2.5, "gravityScale": 0, "simulated": false})"), ctx);
    auto* box = static_cast<BoxCollider2D*>(go->AddComponent(registry.Create("BoxCollider2D"), false));
    registry.SetFields(*box, *registry.Find("BoxCollider2D"), Json::parse(R"({"size": [2, 1], "isTrigger": true, "friction": 0.1})"), ctx);
    // Started after the valid fields, so the bodyType error can only come from the bad value.
    LogCapture log;
    registry.SetFields(*rb, *registry.Find("Rigidbody2D"), Json::parse(R"({"bodyType": "Floating"})"), ctx);
    EXPECT_TRUE(log.contains(LogLevel::Error, "bodyType"));
    go->SetActive(true);
    // The unknown name "Floating" was refused and left the earlier Kinematic in place.
    EXPECT_EQ(rb->bodyType(), RigidbodyType2D::Kinematic);
    EXPECT_FALSE(rb->simulated());
    EXPECT_FLOAT_EQ(rb->gravityScale(), 0);
    EXPECT_EQ(box->size(), (Vec2{2, 1}));
    EXPECT_TRUE(box->isTrigger());
    EXPECT_FLOAT_EQ(box->friction(), 0.1f);
    EXPECT_EQ(box->attachedRigidbody(), rb);
    // The box is 2 wide, so 0.9 would hit it if the body took part in the world.
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 0}), nullptr) << "not simulated";
}

}  // namespace

namespace {

// A piece placed somewhere and resized before its first step (as a level reader does) keeps its
// shapes on itself, not where its body was before the move.
TEST_F(BodyTest, ResizingAfterAMoveBeforeTheStepKeepsShapesOnTheObject) {
    StaticBox("ground", {0, 0}, {4, 0.4f});
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind == 0 ? "capsule" : "box");
        Rigidbody2D* rb = kind == 0 ? Crate("piece", {0, 0}, {0.5f, 1}) : Crate("piece", {0, 0}, {1, 1});
        // The body exists at the origin before the move, so the new shape is made while the
        // transform is ahead of the body.
        Steps(1);
        // Puts the pieces at x = -0.75 and 0.75, so the second lands clear of the first, which is
        // still there.
        rb->transform()->SetPosition({kind * 1.5f - 0.75f, 2});
        if (kind == 0) {
            rb->GetComponent<BoxCollider2D>()->SetEnabled(false);
            rb->gameObject()->AddComponent<CapsuleCollider2D>()->SetSize({0.5f, 1});
        } else {
            rb->GetComponent<BoxCollider2D>()->SetSize({0.5f, 1});
        }
        Steps(100);
        // On the ground (0.2 high), standing or fallen over: not sunk through it.
        EXPECT_GT(rb->transform()->position().y, 0.2f + 0.25f - 0.02f);
        EXPECT_LT(rb->transform()->position().y, 0.2f + 0.5f + 0.02f);
    }
}

}  // namespace
