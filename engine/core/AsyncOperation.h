#pragma once
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// A piece of work that completes on a later frame (scene loads and unloads, asset loads).
// Copies share one state; co_await one in a Task to wait for it.
class AsyncOperation {
public:
    AsyncOperation() : state_(std::make_shared<State>()) {}

    bool isDone() const { return state_->done; }
    float progress() const { return state_->done ? 1.0f : state_->progress; }
    void SetProgress(float p) { state_->progress = p; }
    // Runs the callback when done (at once when it already is).
    void OnCompleted(std::function<void()> callback) const {
        if (state_->done) callback();
        else state_->callbacks.push_back(std::move(callback));
    }
    void Complete() const {
        if (state_->done) return;
        state_->done = true;
        auto callbacks = std::move(state_->callbacks);
        for (auto& cb : callbacks) cb();
    }
    static AsyncOperation Completed() {
        AsyncOperation op;
        op.Complete();
        return op;
    }

private:
    struct State {
        bool done = false;
        float progress = 0;
        std::vector<std::function<void()>> callbacks;
    };
    std::shared_ptr<State> state_;
};

}  // namespace Engine
