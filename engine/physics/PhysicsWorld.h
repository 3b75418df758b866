#pragma once
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine {

class PhysicsWorld;
class WorldState;

// The debug view's drawing, on the render system's overlay (PhysicsDebugDraw.cpp). Attach returns
// the overlay's id, or -1 (logged) when no render system runs; Detach ignores -1.
int AttachPhysicsDebugDraw(PhysicsWorld& world);
void DetachPhysicsDebugDraw(int overlayId);

// One outline of the debug view, in world units.
struct PhysicsDebugOutline {
    std::vector<Vec2> points;  // a closed outline (polygons, circles) or an open one (edges)
    bool closed = true;
    Color color;               // static grey, dynamic green, kinematic blue, asleep dim, trigger yellow
};

// The physics system: one Box2D world per runtime. Each fixed step (0.02 s, 8 velocity and 3 position
// iterations) it copies moved transforms into bodies, steps, copies moved bodies back into their
// transforms, runs the surface effectors and collects contacts; the notices go out in AfterFixedStep.
class PhysicsWorld : public EngineSystem {
public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    // Adds the world to the runtime (once; a second call returns the first world).
    static PhysicsWorld* Install(Runtime& runtime);
    // The world of the current runtime, or null.
    static PhysicsWorld* Current();
    // The world of the current runtime, installed on first use when the app did not.
    static PhysicsWorld& Get();

    PhysicsWorld();
    ~PhysicsWorld() override;

    void FixedStep(float dt) override;
    void AfterFixedStep() override;

    // Copies every moved transform into its body now (the step does this by itself).
    void SyncTransforms();
    // Debug view of the colliders (off by default); the window build draws these outlines.
    bool debugDraw() const;
    void SetDebugDraw(bool on);
    std::vector<PhysicsDebugOutline> CollectDebugOutlines() const;

    int bodyCount() const;     // bodies in the world, static collider bodies included
    int contactCount() const;  // touching contacts after the last step

    // Physics internals.
    WorldState& state() { return *state_; }
    const WorldState& state() const { return *state_; }
    bool locked() const;
    // Runs component->Rebuild-like work now, or after the step when the world is locked.
    bool DeferIfLocked(Component* component);

private:
    void DeliverNotices();
    void RunEffectors();
    void FlushDeferred();

    std::unique_ptr<WorldState> state_;
};

}  // namespace Engine
