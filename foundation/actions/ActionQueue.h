#pragma once
#include <functional>
#include <list>
#include <memory>

namespace Dorvel {

// Runs actions strictly one after another; its owner advances it once per frame.
class ActionQueue {
public:
    struct Action {
        std::function<void()> start;      // optional: runs on the action's first frame at the head
        std::function<void()> update;     // optional: runs on each later frame on which completed said false
        std::function<bool()> completed;  // required: asked from the action's second frame on
    };

    void Enqueue(Action action);
    // Inserts at index (0 makes it the head; past the end appends).
    void Insert(int index, Action action);
    // Drops every pending action and forgets the running one; no callback runs.
    void Clear();
    bool IsEmpty() const { return actions_.empty(); }
    int count() const { return static_cast<int>(actions_.size()); }
    // The head has started and waits for its completion (an owner may keep tracking it while it starts
    // nothing new).
    bool IsHeadStarted() const { return currentAction_ && !actions_.empty() && actions_.front() == currentAction_; }

    // Moves at most one action per call.
    void Advance();
    void Update() { Advance(); }

private:
    std::list<std::shared_ptr<Action>> actions_;
    std::shared_ptr<Action> currentAction_;
};

}  // namespace Dorvel
