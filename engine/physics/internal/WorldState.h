#pragma once
// Box2D lives here and in the physics sources only; no header outside engine/physics includes this.
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine {

class Collider2D;
class Joint2D;
class Rigidbody2D;
class SurfaceEffector2D;

// The opaque handles of the public headers are the Box2D objects themselves.
inline b2Body* ToB2(PhysicsBody* b) { return reinterpret_cast<b2Body*>(b); }
inline PhysicsBody* FromB2(b2Body* b) { return reinterpret_cast<PhysicsBody*>(b); }
inline b2Fixture* ToB2(PhysicsFixture* f) { return reinterpret_cast<b2Fixture*>(f); }
inline PhysicsFixture* FromB2(b2Fixture* f) { return reinterpret_cast<PhysicsFixture*>(f); }
inline b2Joint* ToB2(PhysicsJoint* j) { return reinterpret_cast<b2Joint*>(j); }
inline PhysicsJoint* FromB2(b2Joint* j) { return reinterpret_cast<PhysicsJoint*>(j); }

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }
inline Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
inline Rigidbody2D* BodyOwnerOf(b2Body* b) { return reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer); }
// A fixture's layer travels in its filter's group index, where the contact filter reads it cheaply.
inline int LayerOf(b2Fixture* f) { return f->GetFilterData().groupIndex; }

// A pair of colliders that touched at the end of a step.
struct ContactRecord {
    std::uint64_t idA = 0, idB = 0;  // collider instance ids, idA < idB
    WeakRef<Collider2D> a, b;
    bool trigger = false;
    bool awake = true;
    Vec2 normal;  // from a toward b
    int pointCount = 0;
    std::array<Vec2, 4> points{};
    std::array<float, 4> separations{};
    Vec2 relativeVelocity;  // a's velocity minus b's at the first point
};

enum class NoticeKind { Enter, Stay, Exit };

struct Notice {
    NoticeKind kind;
    ContactRecord record;
};

// Everything the physics world keeps between steps.
// The contact listener only takes the solved contacts (PostSolve), to keep resting drops out of the
// continuous pass; notices are gathered from the listeners' bodies after the step instead.
class WorldState : public b2ContactFilter, public b2DestructionListener, public b2ContactListener {
public:
    WorldState();
    ~WorldState() override;

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override {}
    // Once a body that leaves its resting contacts out of the continuous pass is solved in a step,
    // its contacts with static and kinematic pieces that it moved too little against to pass through
    // are switched off until the step ends (the pass skips switched-off contacts; the next step's
    // collision switches every contact on again).
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;
    void LeaveOutResting(b2Body* body);
    // Marks, once a step, the bodies in contact with a static or kinematic piece.
    void MarkPieceContacts();
    // After the step: the contacts switched off for the continuous pass are on again, so that one
    // whose bodies fell asleep holds them when they wake.
    void RestoreRestingContacts();

    bool collides(int layerA, int layerB) const;
    // Every body is made here. A world that held bodies and holds none now (a level was unloaded) is
    // replaced by a new one first, with the same settings: an emptied Box2D world still hands out its
    // broad-phase proxy ids in the order earlier bodies freed them, which orders the contact pairs and
    // so the solver, and a level would play differently after another one than in a fresh game.
    b2Body* CreateBody(const b2BodyDef& def);
    // Before the step: belts drop friction on their contacts; listeners' pairs note their velocities.
    void PrepareStep();
    void GatherContacts();
    void Record(b2Contact* c);
    void MergeAndDiff();

    std::unique_ptr<b2World> world;
    std::vector<b2Contact*> restingContacts;  // switched off for this step's continuous pass
    // Per step, a body moving less than this cannot pass through any piece (the thinnest, a glass
    // wall, is 0.1 units thick).
    static constexpr float kRestingTravel = 0.05f;
    std::uint64_t stepCount = 0;
    std::uint64_t markedStep = 0;  // the step whose bodies in contact with pieces are marked
    float stepDt = 0.02f;
    b2Body* ground = nullptr;  // static anchor for joints to a world point
    bool held = false;         // a body other than the anchor was made in this world
    std::vector<Rigidbody2D*> bodies;  // enabled bodies, in order of enabling
    std::vector<Collider2D*> colliders;
    std::vector<Joint2D*> joints;
    std::vector<SurfaceEffector2D*> effectors;
    std::vector<WeakRef<Component>> deferred;  // rebuilt after the step when changed while locked
    std::array<std::uint32_t, 32> layerMatrix{};  // bit j of row i: layers i and j collide
    bool refilterAll = false;
    bool queriesHitTriggers = true;
    float maxTranslationSpeed = 100;  // units per second; Box2D's own cap at 50 Hz
    int limitedBodies = 0;            // bodies with a maxSpeed of their own
    std::vector<Collider2D*> listeners;  // colliders whose objects take notices, found while syncing
    std::vector<ContactRecord> previous, current;
    std::vector<Notice> notices;
    struct BeginVelocity {
        b2Contact* contact;
        b2Fixture* a;
        b2Fixture* b;
        Vec2 velocity;
    };
    std::vector<BeginVelocity> beginVelocities;
    bool debugDraw = false;
    int debugOverlay = -1;  // the render overlay drawing the outlines, while one is attached
};

// The part every joint definition shares: the bodies (a is the connected one, or the world's anchor),
// both anchors from world points, the angle between the bodies, and whether they collide.
template <class Def>
void FillJointDef(Def& def, b2Body* a, b2Body* b, Vec2 worldAnchor, Vec2 worldConnected, bool collide) {
    def.bodyA = a;
    def.bodyB = b;
    def.localAnchorA = a->GetLocalPoint(b2Vec2(worldConnected.x, worldConnected.y));
    def.localAnchorB = b->GetLocalPoint(b2Vec2(worldAnchor.x, worldAnchor.y));
    def.referenceAngle = b->GetAngle() - a->GetAngle();
    def.collideConnected = collide;
}

}  // namespace Engine
