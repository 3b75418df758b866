/*
 * Drives the game one frame at a time. RunFrame settles the frame's time, handles scene loads,
 * starts new components, runs the fixed steps, then the update, late update and render phases, and
 * ends by carrying out queued destruction. Components sit in one registry whose slot numbers are
 * shared by the hook and start lists, so a leaving component only empties its slot and Compact
 * closes the gaps at the frame's end.
 */
#include "engine/core/Runtime.h"

#include <chrono>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace Engine {
namespace {
Runtime* current = nullptr;

double monotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Runtime::Runtime(RuntimeOptions options) : options_(options) {
    if (current) Log::Warning("A second runtime was made while another one lives; the new one takes over.");
    current = this;
    Time::Reset();
}

Runtime::~Runtime() {
    coroutines_.StopAll();
    scenes_.DestroyEverything();
    FlushDestroyed();
    // Systems go last, after every component that may still talk to them.
    while (!systems_.empty()) systems_.pop_back();
    // Cleared last, because Get aborts without a runtime and teardown code may still reach it
    // through SceneManager's static calls. The check leaves a newer runtime's claim alone.
    if (current == this) current = nullptr;
}

Runtime* Runtime::Current() { return current; }

Runtime& Runtime::Get() {
    if (!current) {
        Log::Error("The engine was used before a runtime was made.");
        std::abort();
    }
    return *current;
}

void Runtime::Register(Component* component) {
    component->registryIndex_ = static_cast<long>(components_.size());
    components_.push_back(component);
}

void Runtime::Unregister(Component* component) {
    long i = component->registryIndex_;
    if (i >= 0 && i < static_cast<long>(components_.size()) && components_[static_cast<size_t>(i)] == component) {
        // Emptied, not erased: a loop may be walking by index right now, and hooked_ and
        // unstarted_ hold slot numbers that erasing would shift.
        components_[static_cast<size_t>(i)] = nullptr;
        needsCompact_ = true;
    }
    component->registryIndex_ = -1;
}

void Runtime::Compact() {
    if (!needsCompact_) return;
    size_t w = 0;
    // Closes gaps while keeping creation order: slots A, null, C become A, C, and C's
    // registryIndex_ goes from 2 to 1. The frame lists still hold old slot numbers, so they are
    // rebuilt afterwards.
    for (size_t r = 0; r < components_.size(); ++r) {
        if (!components_[r]) continue;
        components_[w] = components_[r];
        components_[w]->registryIndex_ = static_cast<long>(w);
        ++w;
    }
    components_.resize(w);
    needsCompact_ = false;
    RebuildFrameLists();
}

void Runtime::RebuildFrameLists() {
    hooked_.clear();
    unstarted_.clear();
    absorbed_ = 0;
    AbsorbRegistered();
}

void Runtime::AbsorbRegistered() {
    // Looks only at slots added since the last call; appending them in order keeps both lists
    // ascending, so hooks run in creation order.
    for (size_t i = absorbed_; i < components_.size(); ++i) {
        const Component* c = components_[i];
        if (!c) continue;
        if (c->frameHooks()) hooked_.push_back(i);
        if (!c->started()) unstarted_.push_back(i);
    }
    absorbed_ = components_.size();
}

// The token beside the raw pointer lets FlushDestroyed recognise an object that was queued twice
// or is already gone before it uses the pointer.
void Runtime::QueueDestroy(GameObject* object) { destroyObjects_.emplace_back(object->lifeToken(), object); }
void Runtime::QueueDestroy(Component* component) {
    component->MarkDestroyed();
    destroyComponents_.emplace_back(component->lifeToken(), component);
}

void Runtime::FlushDestroyed() {
    // Destroying can ask for more destruction (OnDestroy hooks); a few rounds settle it.
    for (int round = 0; round < 16 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++round) {
        // The list is moved aside first, as teardown may append to it during the loop; such
        // requests wait for the next round. After 16 rounds the remainder stays queued for the
        // next flush.
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& [token, c] : components) {
            auto t = token.lock();
            // Tests the token's object, not its destroyed flag: a queued component already carries
            // that flag but still has to be removed.
            if (!t || !t->object) continue;
            if (GameObject* go = c->gameObject()) go->RemoveComponentNow(c);
        }
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& [token, go] : objects) {
            auto t = token.lock();
            if (!t || !t->object) continue;
            go->DestroyNow();
        }
    }
}

int Runtime::objectCount() const {
    int n = 0;
    std::function<void(GameObject*)> count = [&](GameObject* go) {
        ++n;
        for (int i = 0; i < go->transform()->childCount(); ++i) count(go->transform()->GetChild(i)->gameObject());
    };
    for (auto& s : scenes_.scenes())
        for (auto* r : s->GetRootGameObjects()) count(r);
    if (Scene* kept = const_cast<SceneManager&>(scenes_).KeptScene())
        for (auto* r : kept->GetRootGameObjects()) count(r);
    return n;
}

void Runtime::StartPending() {
    // What registers during a Start starts next frame, as it is absorbed then.
    AbsorbRegistered();
    const size_t n = unstarted_.size();
    for (size_t k = 0; k < n; ++k)
        if (Component* c = components_[unstarted_[k]]; c && !c->started()) c->RunStartIfDue();
    // A component that was not due stays listed and is tried again by the next StartPending.
    std::erase_if(unstarted_, [this](size_t i) {
        const Component* c = components_[i];
        return !c || c->started();
    });
}

void Runtime::ForEachActive(std::uint8_t hookBit, void (Component::*hook)()) {
    // Only started components run a hook, and every one of them was absorbed at this frame's start.
    const size_t n = hooked_.size();
    for (size_t k = 0; k < n; ++k) {
        // Looked up afresh for every call, since an earlier hook in this pass may have removed,
        // disabled or destroyed this component.
        Component* c = components_[hooked_[k]];
        if (c && (c->frameHooks() & hookBit) && c->started() && !c->isDestroyed() && c->isActiveAndEnabled()) (c->*hook)();
    }
}

void Runtime::RunFrame(double realSeconds) {
    if (realSeconds < 0) {
        if (options_.fixedFrameTime > 0) {
            realSeconds = options_.fixedFrameTime;
        } else {
            double now = monotonicSeconds();
            // The first measured frame has no earlier reading, so it counts as one target frame:
            // 1/60 s at a rate of 60.
            realSeconds = lastFrameClock_ < 0 ? 1.0 / Time::targetFrameRate() : now - lastFrameClock_;
            lastFrameClock_ = now;
        }
    }
    int steps = Time::BeginFrame(realSeconds, options_.maxStepsPerFrame);

    for (auto& [type, s] : systems_) s->BeginFrame();
    // A scene that replaced the loaded ones starts on a physics clock of its own: its steps fall on the
    // same frames after its load whatever ran before, so a level plays the same in any order.
    if (scenes_.ProcessLoads()) steps = Time::RestartFixedSteps(options_.maxStepsPerFrame);
    // Comes after the loads so that a new scene's components can start and update in the frame
    // that built them.
    StartPending();

    for (int i = 0; i < steps; ++i) {
        Time::BeginFixedStep();
        ForEachActive(Component::kFixedUpdateHook, &Component::FixedUpdate);
        for (auto& [type, s] : systems_) s->FixedStep(Time::kFixedDeltaTime);
        for (auto& [type, s] : systems_) s->AfterFixedStep();
        coroutines_.RunFixedUpdate();
        Time::EndFixedStep();
    }

    ForEachActive(Component::kUpdateHook, &Component::Update);
    coroutines_.RunUpdate(Time::time(), Time::unscaledTime());
    for (auto& [type, s] : systems_) s->Update();

    ForEachActive(Component::kLateUpdateHook, &Component::LateUpdate);
    for (auto& [type, s] : systems_) s->LateUpdate();

    // What this frame made starts before it is drawn: a piece whose record is applied in Start
    // would otherwise show one frame at its template's size and turn.
    StartPending();
    for (auto& [type, s] : systems_) s->Render();
    coroutines_.RunEndOfFrame();
    for (auto& [type, s] : systems_) s->EndFrame();

    // The first flush handles this frame's requests, the second those made by teardown in unloaded
    // scenes. Compact comes last, as these removals may empty further slots.
    FlushDestroyed();
    scenes_.ProcessUnloads();
    FlushDestroyed();
    Compact();
}

void Runtime::Run(std::int64_t frames) {
    const bool paced = options_.fixedFrameTime <= 0 || !options_.headless;
    for (std::int64_t i = 0; (frames < 0 || i < frames) && !quitRequested_; ++i) {
        double begin = monotonicSeconds();
        RunFrame();
        if (paced && !options_.headless) {
            double budget = 1.0 / std::max(1, Time::targetFrameRate());
            double spent = monotonicSeconds() - begin;
            // At a target of 60 the budget is about 16.7 ms, so a frame that took 5 ms sleeps for
            // 11.7.
            if (spent < budget) std::this_thread::sleep_for(std::chrono::duration<double>(budget - spent));
        }
    }
}

void Runtime::SendPause(bool paused) {
    // The count is fixed beforehand, so components that register during the notice do not receive
    // it.
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = components_[i]; c && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
    for (auto& [type, s] : systems_) s->OnPause(paused);
}

void Runtime::SendFocus(bool focused) {
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = components_[i]; c && c->isActiveAndEnabled()) c->OnApplicationFocus(focused);
    for (auto& [type, s] : systems_) s->OnFocus(focused);
}

void Runtime::SendQuit() {
    if (quitSent_) return;
    // Set before the handlers run, so one that calls SendQuit again does not start a second round.
    quitSent_ = true;
    const size_t n = components_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = components_[i]; c && c->isActiveAndEnabled()) c->OnApplicationQuit();
}

}  // namespace Engine
