#pragma once
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Engine {

// Behaviour attached to a game object. The frame loop calls the hooks below in a fixed order:
// Awake (when made, or when first active), OnEnable, Start (before its first Update), FixedUpdate
// (each physics step), Update (each frame), LateUpdate (after every Update), OnDisable, OnDestroy;
// and the application notices OnApplicationPause, OnApplicationFocus, OnApplicationQuit.
// Among components the order is the order of creation.
class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    std::uint64_t creationOrder() const { return order_; }
    // The registered type name ("SpriteRenderer"), or empty for unregistered types.
    virtual const char* typeName() const { return ""; }

    template <class T>
    T* GetComponent() const { return gameObject_->GetComponent<T>(); }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        return gameObject_->GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        return gameObject_->GetComponentsInChildren<T>(includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
    bool CompareTag(const std::string& tag) const { return gameObject_->CompareTag(tag); }

    // Timed sequences owned by this component: deactivating or destroying it cancels them.
    Coroutine StartCoroutine(Task task);
    void StopCoroutine(const Coroutine& coroutine);
    void StopAllCoroutines();

    // Which per-frame hooks a type declares, known when it is made: the frame loop skips the others.
    enum FrameHook : std::uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kAllFrameHooks = 7 };
    template <class T>
    static constexpr std::uint8_t FrameHooksOf() {
        using Plain = void (Component::*)();
        std::uint8_t mask = 0;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Plain>) mask |= kFixedUpdateHook;
        if constexpr (!std::is_same_v<decltype(&T::Update), Plain>) mask |= kUpdateHook;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Plain>) mask |= kLateUpdateHook;
        return mask;
    }
    std::uint8_t frameHooks() const { return frameHooks_; }
    void SetFrameHooks(std::uint8_t mask) { frameHooks_ = mask; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Frame loop internals.
    void Bind(GameObject* owner) { gameObject_ = owner; }
    void RunAwake();
    void RefreshEnabledState();
    void RunStartIfDue();
    void RunDestroy();
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    bool enabledCalled() const { return onEnableCalled_; }

private:
    friend class Runtime;
    long registryIndex_ = -1;
    GameObject* gameObject_ = nullptr;
    std::uint64_t order_;
    std::uint8_t frameHooks_ = kAllFrameHooks;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;
    bool destroyed_ = false;
};

}  // namespace Engine
