#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace Testing {

// A bare runtime (no window, no systems) with a fixed 1/60 s frame, for engine tests.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::RuntimeOptions o;
        o.headless = true;
        o.fixedFrameTime = 1.0 / 60.0;
        runtime = std::make_unique<Engine::Runtime>(o);
        scene = runtime->scenes().CreateScene(sceneName);
    }
    void TearDown() override { runtime.reset(); }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) runtime->RunFrame();
    }

    std::unique_ptr<Engine::Runtime> runtime;
    Engine::Scene* scene = nullptr;
    const char* sceneName = "Test";  // fixtures that stand for a named scene set it before SetUp
};

// Records every lifecycle call into a shared journal as "<name>.<Hook>".
class Recorder : public Engine::Component {
public:
    std::vector<std::string>* journal = nullptr;
    std::string label;

    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void FixedUpdate() override { note("FixedUpdate"); }
    void Update() override { note("Update"); }
    void LateUpdate() override { note("LateUpdate"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
    void OnApplicationPause(bool p) override { note(p ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool f) override { note(f ? "Focus" : "Blur"); }
    void OnApplicationQuit() override { note("Quit"); }

private:
    void note(const char* hook) {
        if (journal) journal->push_back(label + "." + hook);
    }
};

}  // namespace Testing
