/*
 * Runs C++20 coroutines as timed sequences spread over frames. Start takes the frame out of a
 * Task, lists a CoroutineState for it and runs it to its first wait; the Run calls then scan that
 * list and resume the entries whose WaitSpec is met. Nested tasks share the root's state, and
 * current follows the innermost frame, so the scheduler sees one entry however deep the nesting. A
 * frame is not destroyed while it executes: cancelling marks the state, and resume() cleans up
 * once control is back.
 */
#include "engine/core/Coroutine.h"

#include <algorithm>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {

// The frame's promise holds this state while root points at the frame, so leaving the list is not
// enough to free either; destroy() breaks the ring.
struct CoroutineState {
    std::uint64_t order = 0;
    Task::Handle root;
    std::coroutine_handle<> current;  // the innermost frame, resumed when the wait is over
    WaitSpec wait;
    WeakRef<Component> owner;
    const Component* ownerKey = nullptr;
    bool hasOwner = false;
    bool done = false;
    bool cancelled = false;
    bool running = false;
};

namespace {

class TimedWait final : public YieldInstruction {
public:
    TimedWait(WaitSpec::Kind kind, float seconds) : kind_(kind), seconds_(seconds) {}
    WaitSpec Begin() const override {
        WaitSpec wait;
        wait.kind = kind_;
        // Taken when the wait begins, not when it is made: 2 s awaited at time 10 ends at 12, and
        // a stored handle can be awaited again.
        wait.deadline = (kind_ == WaitSpec::Kind::ScaledTime ? Time::time() : Time::unscaledTime()) + seconds_;
        return wait;
    }

private:
    WaitSpec::Kind kind_;
    float seconds_;
};

class PhaseWait final : public YieldInstruction {
public:
    explicit PhaseWait(WaitSpec::Kind kind) : kind_(kind) {}
    WaitSpec Begin() const override { return {kind_, 0, {}}; }

private:
    WaitSpec::Kind kind_;
};

class PredicateWait final : public YieldInstruction {
public:
    explicit PredicateWait(std::function<bool()> p) : predicate_(std::move(p)) {}
    WaitSpec Begin() const override { return {WaitSpec::Kind::Until, 0, predicate_}; }

private:
    std::function<bool()> predicate_;
};

}  // namespace

WaitHandle Wait::For(float seconds) { return std::make_shared<TimedWait>(WaitSpec::Kind::ScaledTime, seconds); }
WaitHandle Wait::ForRealTime(float seconds) { return std::make_shared<TimedWait>(WaitSpec::Kind::RealTime, seconds); }
WaitHandle Wait::ForFixedUpdate() {
    static const WaitHandle shared = std::make_shared<PhaseWait>(WaitSpec::Kind::FixedUpdate);
    return shared;
}
WaitHandle Wait::ForEndOfFrame() {
    static const WaitHandle shared = std::make_shared<PhaseWait>(WaitSpec::Kind::EndOfFrame);
    return shared;
}
WaitHandle Wait::NextFrame() {
    static const WaitHandle shared = std::make_shared<PhaseWait>(WaitSpec::Kind::NextFrame);
    return shared;
}
WaitHandle Wait::Until(std::function<bool()> predicate) { return std::make_shared<PredicateWait>(std::move(predicate)); }
WaitHandle Wait::While(std::function<bool()> predicate) {
    return std::make_shared<PredicateWait>([p = std::move(predicate)] { return !p(); });
}

// --- Task --------------------------------------------------------------------------------------

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& promise = h.promise();
    if (promise.continuation) {
        // A finished child hands control straight to its parent within the same resume, with no
        // frame lost.
        if (promise.state) promise.state->current = promise.continuation;
        return promise.continuation;
    }
    if (promise.state) promise.state->done = true;
    return std::noop_coroutine();
}

void Task::WaitAwaiter::await_suspend(Handle h) {
    auto& state = h.promise().state;
    if (!state) return;
    state->current = h;
    state->wait = wait ? wait->Begin() : WaitSpec{};
    state->wait.frame = Time::frameCount();
}

std::coroutine_handle<> Task::TaskAwaiter::await_suspend(Handle parent) {
    auto& childPromise = child.promise();
    // The child joins the parent's entry and starts at once; its continuation brings the parent
    // back.
    childPromise.state = parent.promise().state;
    childPromise.continuation = parent;
    if (childPromise.state) childPromise.state->current = child;
    return child;
}

Task::WaitAwaiter Task::promise_type::await_transform(const AsyncOperation& op) {
    // op is captured by copy and shares its state with the original. Polling lets the scheduler
    // resume the sequence, rather than code inside Complete().
    return {Wait::Until([op] { return op.isDone(); })};
}

void Task::promise_type::unhandled_exception() {
    // Rethrown to learn its type. The error ends here: an awaiting parent carries on as if the
    // child had finished.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A timed sequence stopped on an error: ") + e.what());
    } catch (...) {
        Log::Error("A timed sequence stopped on an unknown error.");
    }
}

Task& Task::operator=(Task&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(o.handle_, {});
    }
    return *this;
}

Task::~Task() {
    if (handle_) handle_.destroy();
}

bool Coroutine::running() const {
    auto s = state_.lock();
    return s && !s->done && !s->cancelled;
}

// --- Scheduler ---------------------------------------------------------------------------------

struct CoroutineScheduler::Impl {
    std::vector<std::shared_ptr<CoroutineState>> list;
    std::uint64_t nextOrder = 1;

    static void destroy(CoroutineState& s) {
        if (s.root) {
            // root is cleared first, so destructors in the frame that lead back here cannot
            // destroy it twice.
            auto root = std::exchange(s.root, {});
            root.destroy();
        }
        s.current = {};
    }

    // hasOwner tells a sequence that never had an owner from one whose owner is gone; both give a
    // null owner.
    static bool ownerGone(const CoroutineState& s) { return s.hasOwner && !s.owner.get(); }

    void resume(const std::shared_ptr<CoroutineState>& s) {
        if (s->done || s->cancelled) return;
        if (ownerGone(*s)) {
            s->cancelled = true;
            destroy(*s);
            return;
        }
        // Makes Stop and StopAll leave the executing frame alone; it is destroyed below if it was
        // cancelled meanwhile.
        s->running = true;
        s->wait = WaitSpec{};
        auto h = s->current;
        h.resume();
        s->running = false;
        if (s->done || s->cancelled) destroy(*s);
    }

    template <class Ready>
    void run(Ready ready) {
        // The count is fixed here, so sequences started during the pass are not visited until a
        // later one. s is copied because a push may move the list.
        size_t n = list.size();
        for (size_t i = 0; i < n; ++i) {
            auto s = list[i];
            if (s->done || s->cancelled || s->running) continue;
            if (ownerGone(*s)) {
                s->cancelled = true;
                destroy(*s);
                continue;
            }
            if (ready(*s)) resume(s);
        }
        std::erase_if(list, [](const auto& s) { return s->done || s->cancelled; });
    }
};

CoroutineScheduler::CoroutineScheduler() : impl_(std::make_unique<Impl>()) {}

CoroutineScheduler::~CoroutineScheduler() { StopAll(); }

Coroutine CoroutineScheduler::Start(Task task, Component* owner) {
    auto root = task.release();
    if (!root) return {};
    auto s = std::make_shared<CoroutineState>();
    s->order = impl_->nextOrder++;
    s->root = root;
    s->current = root;
    if (owner) {
        s->owner = owner;
        s->ownerKey = owner;
        s->hasOwner = true;
    }
    // Must precede the first resume: the awaiters find the state through the promise.
    root.promise().state = s;
    impl_->list.push_back(s);
    // Runs at once up to its first wait, like any call.
    impl_->resume(s);
    return Coroutine(s);
}

void CoroutineScheduler::Stop(const Coroutine& c) {
    auto s = c.state().lock();
    if (!s || s->done || s->cancelled) return;
    s->cancelled = true;
    if (!s->running) Impl::destroy(*s);
}

void CoroutineScheduler::StopAll(const Component* owner) {
    for (auto& s : impl_->list) {
        // The raw address is compared and not followed, so this works from the owner's destructor
        // too. Entries stay listed, which keeps the indices of a pass in progress valid.
        if (s->ownerKey != owner || s->done || s->cancelled) continue;
        s->cancelled = true;
        if (!s->running) Impl::destroy(*s);
    }
}

void CoroutineScheduler::StopAll() {
    for (auto& s : impl_->list) {
        s->cancelled = true;
        if (!s->running) Impl::destroy(*s);
    }
    std::erase_if(impl_->list, [](const auto& s) { return !s->running; });
}

void CoroutineScheduler::RunUpdate(double scaledTime, double realTime) {
    std::int64_t frame = Time::frameCount();
    impl_->run([&](CoroutineState& s) {
        // A wait begun in frame 7 is first looked at in frame 8, even with zero seconds.
        if (s.wait.frame >= frame) return false;
        switch (s.wait.kind) {
            case WaitSpec::Kind::NextFrame: return true;
            case WaitSpec::Kind::ScaledTime: return scaledTime >= s.wait.deadline;
            case WaitSpec::Kind::RealTime: return realTime >= s.wait.deadline;
            case WaitSpec::Kind::Until: return !s.wait.until || s.wait.until();
            default: return false;
        }
    });
}

void CoroutineScheduler::RunFixedUpdate() {
    // No frame check here: a wait begun in one pass is met in the next, even within the same
    // frame.
    impl_->run([](CoroutineState& s) { return s.wait.kind == WaitSpec::Kind::FixedUpdate; });
}

void CoroutineScheduler::RunEndOfFrame() {
    impl_->run([](CoroutineState& s) { return s.wait.kind == WaitSpec::Kind::EndOfFrame; });
}

int CoroutineScheduler::count() const {
    int n = 0;
    for (auto& s : impl_->list)
        if (!s->done && !s->cancelled) ++n;
    return n;
}

}  // namespace Engine
