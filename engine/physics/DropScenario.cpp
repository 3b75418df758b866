/*
 * Describes a fixed pouring scene and runs it on plain Box2D to get a baseline time. The scene's
 * methods depend only on its fields and a drop's index, so repeated runs get the same drops at the
 * same steps. The runner builds the walls, then alternates between adding the drops that are due
 * and stepping the world.
 */
#include "engine/physics/DropScenario.h"

#include <ctime>

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/WorldState.h"

namespace Engine {

std::vector<DropScenario::Wall> DropScenario::walls() const {
    return {{{0, 0}, {4.4f, 0.2f}}, {{-2.1f, 4}, {0.2f, 8}}, {{2.1f, 4}, {0.2f, 8}}};
}

// Adding a half rounds to the nearest step, so a quotient just under 500 still gives 500.
int DropScenario::steps() const { return static_cast<int>(seconds / Time::kFixedDeltaTime + 0.5f); }

int DropScenario::SpawnStep(int index) const {
    int pourSteps = static_cast<int>(pourSeconds / Time::kFixedDeltaTime + 0.5f);
    // Spreads the drops evenly over the pouring time: 200 drops over 400 steps put drop 199 at
    // step 398. The product is taken in 64 bits against overflow, and zero drops do not divide by
    // zero.
    return static_cast<int>(static_cast<long long>(index) * pourSteps / std::max(drops, 1));
}

Vec2 DropScenario::SpawnPosition(int index) const {
    // A row of eight mouths with a small fixed scatter, so drops of one step never overlap.
    unsigned h = static_cast<unsigned>(index) * 2654435761u;
    // The scatter runs from -0.02 to just under 0.02. Drop 9 hashes to remainder 369, a shift of
    // about -0.005, and appears near (-0.63, 9.2) with the default pipe.
    float jitter = static_cast<float>(h % 1000u) / 1000.0f * 0.04f - 0.02f;
    return pipe + Vec2{-0.875f + 0.25f * static_cast<float>(index % 8) + jitter, 0.2f * static_cast<float>((index / 8) % 3)};
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double RunDropsOnBareBox2D(const DropScenario& s, double* heightSum) {
    double begin = ThreadCpuSeconds();
    b2World world(b2Vec2(0, -9.81f));
    world.SetAllowSleeping(true);
    b2BodyDef anchor;  // the engine's world keeps one static anchor body for joints
    world.CreateBody(&anchor);
    for (const auto& wall : s.walls()) {
        b2BodyDef def;
        def.position = ToB2(wall.center);
        b2Body* body = world.CreateBody(&def);
        // The same corners the engine's box collider hands over, so both worlds hold the same shapes.
        b2Vec2 h(wall.size.x * 0.5f, wall.size.y * 0.5f);
        b2Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
        b2PolygonShape box;
        box.Set(corners, 4);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.friction = s.friction;
        fd.density = s.density;
        body->CreateFixture(&fd);
    }
    std::vector<b2Body*> drops;
    drops.reserve(static_cast<size_t>(s.drops));
    int next = 0;
    for (int step = 0; step < s.steps(); ++step) {
        // Relies on SpawnStep not decreasing with the index; several drops can be due in one step.
        for (; next < s.drops && s.SpawnStep(next) <= step; ++next) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = ToB2(s.SpawnPosition(next));
            def.linearVelocity = ToB2(s.LaunchVelocity());
            def.angularDamping = s.angularDrag;
            b2Body* body = world.CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = s.radius;
            b2FixtureDef fd;
            fd.shape = &circle;
            fd.density = s.density;
            fd.friction = s.friction;
            fd.restitution = s.bounciness;
            body->CreateFixture(&fd);
            drops.push_back(body);
        }
        world.Step(Time::kFixedDeltaTime, PhysicsWorld::kVelocityIterations, PhysicsWorld::kPositionIterations);
    }
    // Taken before the heights are summed, so the time covers building and stepping the world but
    // not the check.
    double elapsed = ThreadCpuSeconds() - begin;
    if (heightSum) {
        *heightSum = 0;
        for (b2Body* b : drops) *heightSum += b->GetPosition().y;
    }
    return elapsed;
}

}  // namespace Engine
