#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/SceneManager.h"

namespace Engine {

class Component;
class GameObject;

// A part of the engine that works at fixed points of the frame (physics, input, tweens, UI, rendering).
// Systems run in the order they were added.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void BeginFrame() {}      // before anything else: platform events, input
    virtual void FixedStep(float /*dt*/) {}  // after every component's FixedUpdate
    virtual void AfterFixedStep() {}  // after every system's FixedStep: physics notices
    virtual void Update() {}          // after every Update and the update-phase coroutines
    virtual void LateUpdate() {}      // after every LateUpdate
    virtual void Render() {}
    virtual void EndFrame() {}        // after end-of-frame coroutines, before deferred destruction
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}
};

struct RuntimeOptions {
    bool headless = true;
    int width = 540;            // window or surface size in pixels
    int height = 960;
    double fixedFrameTime = 1.0 / 60.0;  // seconds per frame when > 0 (headless); measured otherwise
    int maxStepsPerFrame = 8;   // caps the physics catch-up after a long frame
    std::uint64_t seed = 1;
};

// The frame loop and its registries. One runtime exists at a time; Current() reaches it.
class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime* Current();
    static Runtime& Get();

    const RuntimeOptions& options() const { return options_; }
    SceneManager& scenes() { return scenes_; }
    CoroutineScheduler& coroutines() { return coroutines_; }

    // Runs one frame. realSeconds < 0 uses the fixed frame time (or the measured time when none).
    void RunFrame(double realSeconds = -1);
    // Runs frames until quit, or until the given number of frames ran (when >= 0).
    void Run(std::int64_t frames = -1);
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Application notices, sent to every active component and system.
    void SendPause(bool paused);
    void SendFocus(bool focused);
    void SendQuit();

    template <class T>
    T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        systems_.push_back({std::type_index(typeid(T)), std::move(system)});
        return raw;
    }
    // A system by its type, or by an interface one of them implements.
    template <class T>
    T* system() const {
        if constexpr (std::is_base_of_v<EngineSystem, T>)
            for (auto& [type, s] : systems_)
                if (type == std::type_index(typeid(T))) return static_cast<T*>(s.get());
        for (auto& [type, s] : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // Component registry, in creation order.
    void Register(Component* component);
    void Unregister(Component* component);
    const std::vector<Component*>& components() const { return components_; }
    void QueueDestroy(GameObject* object);
    void QueueDestroy(Component* component);
    void FlushDestroyed();
    // Finds the first active component of a type in creation order.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && !t->isDestroyed() && (includeInactive || t->isActiveAndEnabled())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && !t->isDestroyed() && (includeInactive || t->isActiveAndEnabled())) out.push_back(t);
        return out;
    }
    int objectCount() const;

private:
    void StartPending();
    void ForEachActive(std::uint8_t hookBit, void (Component::*hook)());
    void Compact();
    void AbsorbRegistered();
    void RebuildFrameLists();

    RuntimeOptions options_;
    SceneManager scenes_;
    CoroutineScheduler coroutines_;
    std::vector<std::pair<std::type_index, std::unique_ptr<EngineSystem>>> systems_;
    std::vector<Component*> components_;
    // Indices into components_, ascending, so a frame visits only what may need it: the components
    // with a frame hook and those not started yet. An entry whose component left reads null there.
    std::vector<size_t> hooked_;
    std::vector<size_t> unstarted_;
    size_t absorbed_ = 0;  // components_ entries the two lists have seen
    std::vector<std::pair<std::weak_ptr<LifeToken>, GameObject*>> destroyObjects_;
    std::vector<std::pair<std::weak_ptr<LifeToken>, Component*>> destroyComponents_;
    bool needsCompact_ = false;
    bool quitRequested_ = false;
    bool quitSent_ = false;
    double lastFrameClock_ = -1;
};

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    return Runtime::Get().FindObjectOfType<T>(includeInactive);
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return Runtime::Get().FindObjectsOfType<T>(includeInactive);
}

}  // namespace Engine
