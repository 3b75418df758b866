#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

// The pouring scene of the drop benchmark: a pipe above an open box pours circles into it. One
// description serves both the run through the engine's components and the bare Box2D baseline.
struct DropScenario {
    struct Wall {
        Vec2 center, size;  // world units
    };

    int drops = 200;            // circles poured
    float radius = 0.08f;       // world units
    float seconds = 10;         // simulated time
    float pourSeconds = 8;      // every drop has left the pipe by then
    Vec2 pipe{0, 9};            // the pipe's mouth
    float launchSpeed = 2;      // downward, units per second
    float density = 1, friction = 0.4f, bounciness = 0, angularDrag = 0.05f;

    std::vector<Wall> walls() const;  // the floor and the two sides of the box
    int steps() const;                // fixed steps of 0.02 s
    int SpawnStep(int index) const;   // the step before which drop `index` appears
    Vec2 SpawnPosition(int index) const;
    Vec2 LaunchVelocity() const { return {0, -launchSpeed}; }
};

// Runs the scenario on a bare Box2D world with the same bodies and settings (8 velocity and
// 3 position iterations). Returns the CPU seconds of the calling thread; `heightSum` gets the drops'
// final heights (equal sums tell that two runs simulated the same thing).
double RunDropsOnBareBox2D(const DropScenario& scenario, double* heightSum = nullptr);

// CPU seconds used by the calling thread so far: steadier than the wall clock on a shared machine.
double ThreadCpuSeconds();

}  // namespace Engine
