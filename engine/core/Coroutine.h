#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Engine {

class AsyncOperation;
class Component;
struct CoroutineState;

// What a coroutine waits for, described when it starts waiting.
struct WaitSpec {
    enum class Kind { NextFrame, ScaledTime, RealTime, FixedUpdate, EndOfFrame, Until };
    Kind kind = Kind::NextFrame;
    double deadline = 0;            // for the two time kinds, in the matching clock
    std::function<bool()> until;    // for Until
    std::int64_t frame = 0;         // the frame the wait began; update-phase waits end on a later frame
};

// Base of the objects a coroutine yields (co_await).
class YieldInstruction {
public:
    virtual ~YieldInstruction() = default;
    virtual WaitSpec Begin() const = 0;
};
using WaitHandle = std::shared_ptr<const YieldInstruction>;

// The waits of timed sequences.
class Wait {
public:
    static WaitHandle For(float seconds);          // scaled game time; a new object every call
    static WaitHandle ForRealTime(float seconds);  // unscaled time; a new object every call
    static WaitHandle ForFixedUpdate();            // the next physics step; one shared object
    static WaitHandle ForEndOfFrame();             // after this frame is drawn; one shared object
    static WaitHandle NextFrame();                 // the next frame's update
    static WaitHandle Until(std::function<bool()> predicate);
    static WaitHandle While(std::function<bool()> predicate);
};

// A C++20 coroutine that runs on the frame loop. Started by a component (StartCoroutine) or awaited by another Task.
class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct WaitAwaiter {
        WaitHandle wait;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle h);
        void await_resume() const noexcept {}
    };

    struct TaskAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };

    struct promise_type {
        std::shared_ptr<CoroutineState> state;
        std::coroutine_handle<> continuation;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        WaitAwaiter await_transform(WaitHandle wait) { return {std::move(wait)}; }
        TaskAwaiter await_transform(Task&& task) { return {task.handle_}; }
        TaskAwaiter await_transform(Task& task) { return {task.handle_}; }
        WaitAwaiter await_transform(const AsyncOperation& op);
    };

    Task() = default;
    explicit Task(Handle h) : handle_(h) {}
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept;
    ~Task();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// Identifies a started coroutine; stopping it by handle is safe after it finished.
class Coroutine {
public:
    Coroutine() = default;
    explicit Coroutine(std::weak_ptr<CoroutineState> s) : state_(std::move(s)) {}
    bool running() const;
    const std::weak_ptr<CoroutineState>& state() const { return state_; }

private:
    std::weak_ptr<CoroutineState> state_;
};

// Runs every started coroutine at the frame phase its wait names, in the order they were started.
class CoroutineScheduler {
public:
    CoroutineScheduler();
    ~CoroutineScheduler();

    Coroutine Start(Task task, Component* owner);
    void Stop(const Coroutine& c);
    void StopAll(const Component* owner);
    void StopAll();

    // Resumes what waits for the given phase. Clock values are passed by the frame loop.
    void RunUpdate(double scaledTime, double realTime);
    void RunFixedUpdate();
    void RunEndOfFrame();

    int count() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
