/*
 * Keeps one set of clocks for the whole run in a file-local struct. BeginFrame adds the frame's
 * time and returns how many physics steps are due; the loop then brackets each step with
 * BeginFixedStep and EndFixedStep, which drain the accumulator. Between those two calls, deltaTime
 * and time answer from the fixed clock, so the same getters serve both kinds of update.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {
struct Clock {
    double time = 0, unscaledTime = 0, fixedTime = 0, accumulator = 0;
    float deltaTime = 0, unscaledDeltaTime = 0, timeScale = 1;
    std::int64_t frameCount = 0;
    int targetFrameRate = Time::kDefaultTargetFrameRate;
    bool inFixedStep = false;
};
Clock clock;
}  // namespace

float Time::deltaTime() { return clock.inFixedStep ? kFixedDeltaTime : clock.deltaTime; }
float Time::unscaledDeltaTime() { return clock.unscaledDeltaTime; }
double Time::time() { return clock.inFixedStep ? clock.fixedTime : clock.time; }
double Time::unscaledTime() { return clock.unscaledTime; }
double Time::fixedTime() { return clock.fixedTime; }
float Time::timeScale() { return clock.timeScale; }
// NaN and infinity fall back to 1, and a negative scale becomes 0, so scaled time can stop but not
// run backwards.
void Time::SetTimeScale(float scale) { clock.timeScale = std::isfinite(scale) ? std::max(0.0f, scale) : 1.0f; }
std::int64_t Time::frameCount() { return clock.frameCount; }
int Time::targetFrameRate() { return clock.targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { clock.targetFrameRate = fps; }
bool Time::inFixedStep() { return clock.inFixedStep; }
double Time::fixedAccumulator() { return clock.accumulator; }

void Time::Reset() { clock = Clock{}; }

int Time::RestartFixedSteps(int maxSteps) {
    clock.accumulator = clock.deltaTime;
    // The fixed clock is set behind by what is still to be stepped. At time 10.00 with a 0.05 s
    // frame it starts at 9.95, and two steps bring it to 9.99 with 0.01 left over.
    clock.fixedTime = clock.time - clock.accumulator;
    int steps = static_cast<int>(std::floor(clock.accumulator / kFixedDeltaTime + 1e-6));
    if (steps > maxSteps) {
        clock.accumulator -= (steps - maxSteps) * static_cast<double>(kFixedDeltaTime);
        steps = maxSteps;
    }
    return std::max(steps, 0);
}

int Time::BeginFrame(double realSeconds, int maxSteps) {
    if (!std::isfinite(realSeconds) || realSeconds < 0) realSeconds = 0;
    clock.frameCount++;
    clock.unscaledDeltaTime = static_cast<float>(realSeconds);
    clock.unscaledTime += realSeconds;
    // The cut comes before the scale: a 1 s hitch at scale 2 adds 0.6666 s of game time, while the
    // unscaled clock gets the full second.
    double scaled = std::min(realSeconds, static_cast<double>(kMaximumDeltaTime)) * clock.timeScale;
    clock.deltaTime = static_cast<float>(scaled);
    clock.time += scaled;
    clock.accumulator += scaled;
    // Steps are counted in whole fixed steps against the exact accumulated time; a tiny tolerance keeps
    // 0.02 s frames from drifting a step behind through rounding.
    int steps = static_cast<int>(std::floor(clock.accumulator / kFixedDeltaTime + 1e-6));
    if (steps > maxSteps) {
        // Steps over the limit are dropped, not postponed. With 0.33 s gathered and maxSteps 5, 16
        // are due, 11 are taken off, and 0.11 s stays for the five that run.
        clock.accumulator -= (steps - maxSteps) * static_cast<double>(kFixedDeltaTime);
        steps = maxSteps;
    }
    return std::max(steps, 0);
}

void Time::BeginFixedStep() {
    clock.inFixedStep = true;
    clock.fixedTime += kFixedDeltaTime;
    clock.accumulator -= kFixedDeltaTime;
    // The tolerance can grant a step when the accumulator is a hair under 0.02, which would leave
    // it slightly negative here.
    if (clock.accumulator < 0) clock.accumulator = 0;
}

void Time::EndFixedStep() { clock.inFixedStep = false; }

}  // namespace Engine
