/*
 * Drives a component through its life, from Awake to OnDestroy, with flags that record which hooks
 * have run. RefreshEnabledState compares what the state should be with what the hooks were last
 * told and calls the one that closes the gap, so a repeated call changes nothing. Coroutines are
 * handed to the Runtime's scheduler with this component as their owner.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {
namespace {
std::uint64_t nextComponentOrder = 1;
}

Component::Component() : order_(nextComponentOrder++) {}

Component::~Component() {
    // OnDisable and OnDestroy are not called here: the derived part is already gone, so RunDestroy
    // has to come first.
    if (auto* rt = Runtime::Current()) {
        rt->coroutines().StopAll(this);
        rt->Unregister(this);
    }
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshEnabledState();
}

bool Component::isActiveAndEnabled() const {
    return onEnableCalled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::RunAwake() {
    if (awoken_) return;
    awoken_ = true;
    Awake();
}

void Component::RefreshEnabledState() {
    if (!gameObject_ || destroyed_) return;
    bool active = gameObject_->activeInHierarchy();
    if (active && !awoken_) RunAwake();
    // Read again because Awake may have deactivated the object or disabled this component.
    bool shouldBeEnabled = enabled_ && active && gameObject_->activeInHierarchy();
    if (shouldBeEnabled && !onEnableCalled_) {
        // Set before the hook so that a SetEnabled(false) inside OnEnable is answered with
        // OnDisable.
        onEnableCalled_ = true;
        OnEnable();
    } else if (!shouldBeEnabled && onEnableCalled_) {
        onEnableCalled_ = false;
        OnDisable();
    }
    // Deactivating the object stops its timed sequences; disabling only the component does not.
    if (!gameObject_->activeInHierarchy()) StopAllCoroutines();
}

void Component::RunStartIfDue() {
    if (started_ || !onEnableCalled_ || destroyed_) return;
    started_ = true;
    Start();
}

void Component::RunDestroy() {
    if (destroyed_) return;
    MarkDestroyed();
    if (onEnableCalled_) {
        onEnableCalled_ = false;
        OnDisable();
    }
    // Set before OnDestroy so that a coroutine started there is refused; those begun in OnDisable
    // are stopped by the next line.
    destroyed_ = true;
    StopAllCoroutines();
    if (awoken_) OnDestroy();
    if (auto* rt = Runtime::Current()) rt->Unregister(this);
}

Coroutine Component::StartCoroutine(Task task) {
    // enabled_ is not asked: a disabled component on an active object may start one.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) {
        Log::Warning("A timed sequence cannot start on the inactive object " + (gameObject_ ? gameObject_->name() : std::string("?")) + ".");
        return {};
    }
    return Runtime::Get().coroutines().Start(std::move(task), this);
}

void Component::StopCoroutine(const Coroutine& coroutine) {
    if (auto* rt = Runtime::Current()) rt->coroutines().Stop(coroutine);
}

void Component::StopAllCoroutines() {
    if (auto* rt = Runtime::Current()) rt->coroutines().StopAll(this);
}

}  // namespace Engine
