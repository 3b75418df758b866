#pragma once
#include <cstdint>

namespace Engine {

// The frame clocks. One set for the run, advanced by the frame loop.
class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;   // physics step, 50 Hz
    static constexpr float kMaximumDeltaTime = 0.3333f;  // a long frame is cut to this much game time
    static constexpr int kDefaultTargetFrameRate = 60;

    static float deltaTime();           // scaled seconds of this frame (the fixed step inside physics steps)
    static float unscaledDeltaTime();   // real seconds of this frame
    static double time();               // scaled seconds since start
    static double unscaledTime();       // real seconds since start
    static double fixedTime();          // scaled time of the last physics step
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::int64_t frameCount();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    static bool inFixedStep();

    // Frame loop internals.
    static void Reset();
    // Advances the clocks by one frame of realSeconds; returns how many physics steps are due.
    static int BeginFrame(double realSeconds, int maxSteps);
    static void BeginFixedStep();
    static void EndFixedStep();
    static double fixedAccumulator();
    // Starts the physics clock again at the start of this frame: the time not yet stepped is this
    // frame's time alone. Returns the steps this frame then runs (at most maxSteps).
    static int RestartFixedSteps(int maxSteps);
};

}  // namespace Engine
