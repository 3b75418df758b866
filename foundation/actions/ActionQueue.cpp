/*
 * Steps a list of shared actions through start, completion test and update, one stage per Advance
 * call. currentAction_ marks which action has started, and comparing it with the head tells a new
 * head from a running one.
 */
#include "foundation/actions/ActionQueue.h"

#include <iterator>

#include "engine/core/Log.h"

namespace Dorvel {

void ActionQueue::Enqueue(Action action) { actions_.push_back(std::make_shared<Action>(std::move(action))); }

void ActionQueue::Insert(int index, Action action) {
    auto at = actions_.begin();
    if (index > 0) std::advance(at, std::min<size_t>(static_cast<size_t>(index), actions_.size()));
    actions_.insert(at, std::make_shared<Action>(std::move(action)));
}

void ActionQueue::Clear() {
    actions_.clear();
    currentAction_.reset();
}

// The local shared pointer keeps the action alive while its callbacks run, even if one clears the
// queue. An action pushed off the head by Insert starts again when it returns there.
void ActionQueue::Advance() {
    if (actions_.empty()) return;
    std::shared_ptr<Action> head = actions_.front();
    if (head != currentAction_) {
        currentAction_ = head;
        if (head->start) head->start();
        return;
    }
    bool done = true;
    if (head->completed) done = head->completed();
    else Engine::Log::Error("An action of the queue has no completion test; it is treated as completed.");
    // A callback may have cleared or reordered the queue: act only if this action still leads it.
    if (actions_.empty() || actions_.front() != head) return;
    if (done) {
        actions_.pop_front();
        currentAction_.reset();
    } else if (head->update) {
        head->update();
    }
}

}  // namespace Dorvel
