/*
 * Keeps tweens and callbacks on one timeline and moves them as its own clock moves. Building goes
 * through Place or InsertCallback, which keep the items sorted by start and stretch the duration.
 * TweenCore's GotoPosition then calls Render, which turns the sequence's local time into a
 * position for each nested tween that is due. The time of the last Render decides the direction
 * and which callbacks were crossed.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace Engine {

bool SequenceCore::Place(float start, std::shared_ptr<TweenCore> tween) {
    if (!tween || tween.get() == this) return false;
    if (tween->parent() || tween->isStartedUp() || tween->isKilled()) {
        Log::Warning("A tween already playing, killed or nested cannot join a sequence; it was left out.");
        return false;
    }
    if (isStartedUp()) {
        Log::Warning("A sequence that already started cannot take more tweens; the tween was left out.");
        return false;
    }
    tween->AdoptInto(this);
    start = std::max(0.0f, start);
    // upper_bound inserts after items with the same start, so equal starts run in the order they
    // were added.
    auto at = std::upper_bound(items_.begin(), items_.end(), start, [](float s, const Item& i) { return s < i.start; });
    items_.insert(at, Item{start, std::move(tween), {}});
    Recompute();
    return true;
}

bool SequenceCore::Append(std::shared_ptr<TweenCore> tween) {
    // Read before Place, which lengthens the duration. After tweens of 1 and 2 seconds are
    // appended, the second starts at 1, and a Join then also starts at 1. A refused tween leaves
    // the join point where it was.
    float at = duration;
    if (!Place(at, std::move(tween))) return false;
    lastAppendStart_ = at;
    return true;
}

bool SequenceCore::Join(std::shared_ptr<TweenCore> tween) { return Place(lastAppendStart_, std::move(tween)); }

bool SequenceCore::Insert(float time, std::shared_ptr<TweenCore> tween) { return Place(time, std::move(tween)); }

void SequenceCore::AppendInterval(float seconds) {
    if (std::isfinite(seconds) && seconds > 0) duration += seconds;
}

void SequenceCore::PrependInterval(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return;
    // Shifting the starts by the same amount keeps the list sorted.
    for (auto& i : items_) i.start += seconds;
    lastAppendStart_ += seconds;
    duration += seconds;
}

void SequenceCore::AppendCallback(std::function<void()> callback) { InsertCallback(duration, std::move(callback)); }

void SequenceCore::InsertCallback(float time, std::function<void()> callback) {
    if (!callback) return;
    time = std::max(0.0f, time);
    auto at = std::upper_bound(items_.begin(), items_.end(), time, [](float s, const Item& i) { return s < i.start; });
    items_.insert(at, Item{time, nullptr, std::move(callback)});
    // Stretches the timeline so that a callback placed past the end can still be reached.
    duration = std::max(duration, time);
}

// The duration only grows here, so intervals added at the end survive. A nested tween counts with
// its delay and loops.
void SequenceCore::Recompute() {
    for (auto& i : items_)
        if (i.tween) duration = std::max(duration, i.start + static_cast<float>(i.tween->fullDuration()));
}

// One lost object in a nested tween stops the whole sequence, because GotoPosition checks guards
// just for tweens without a parent.
bool SequenceCore::GuardsAlive() const {
    if (!TweenCore::GuardsAlive()) return false;
    for (auto& i : items_)
        if (i.tween && !i.tween->GuardsAlive()) return false;
    return true;
}

bool SequenceCore::Targets(const GameObject* object) const {
    if (TweenCore::Targets(object)) return true;
    for (auto& i : items_)
        if (i.tween && i.tween->Targets(object)) return true;
    return false;
}

void SequenceCore::Render(float local, TimelineMode mode, bool reset) {
    // A sequence's own ease bends its clock; nested tweens keep theirs.
    float x = duration > 0 ? Progress(local) * duration : local;
    const float prev = lastLocal_;
    const bool fire = mode == TimelineMode::Play;
    // A jump reaches nested tweens as Silent, so their own OnComplete is not called.
    const TimelineMode childMode = mode == TimelineMode::Play ? TimelineMode::Play : TimelineMode::Silent;
    if (x >= prev) {
        for (size_t k = 0; k < items_.size(); ++k) {
            Item& item = items_[k];
            if (!item.tween) {
                // The span excludes prev and includes x, so a callback on a frame boundary fires
                // once. Moving from 0.4 to 0.6 fires one at 0.5, and the next step starts after
                // 0.6.
                if (fire && prev < item.start && item.start <= x) {
                    auto cb = item.callback;  // a callback may kill the sequence
                    cb();
                    if (isKilled()) return;
                }
                continue;
            }
            double childPos = static_cast<double>(x) - item.start;
            // A tween whose turn has not come is left alone, so it does not start up early.
            if (childPos < 0 && !item.tween->isStartedUp()) continue;
            item.tween->GotoPosition(std::clamp(childPos, 0.0, item.tween->fullDuration()), childMode);
            if (isKilled()) return;
        }
    } else {
        // Going back runs in reverse order, so where tweens change the same thing, the earliest
        // has the last word. Callbacks are not fired in this direction.
        for (size_t k = items_.size(); k-- > 0;) {
            Item& item = items_[k];
            if (!item.tween || !item.tween->isStartedUp()) continue;
            double childPos = static_cast<double>(x) - item.start;
            item.tween->GotoPosition(std::clamp(childPos, 0.0, item.tween->fullDuration()), TimelineMode::Silent);
        }
    }
    // A reset returns to -1, below any start, so callbacks at 0 fire again in the next loop.
    lastLocal_ = reset ? -1.0f : x;
}

}  // namespace Engine
