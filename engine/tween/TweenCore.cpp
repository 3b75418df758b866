/*
 * Holds the clock of a tween: delay, loops, direction, callbacks and the end of its life. Advance,
 * Complete and Goto calls lead into GotoPosition, which turns a position into a loop and a time
 * within it, then has the derived class draw that through Render. Play fires the callbacks, Jump
 * just OnComplete, and Silent none. Callbacks may kill the tween, so killed_ is checked again
 * after most of them.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"

namespace Engine {

void TweenCore::Guard(const Object* object) {
    if (object) guards_.push_back(object->lifeToken());
}

void TweenCore::SetTarget(const GameObject* target) {
    target_ = target;
    Guard(target);
}

bool TweenCore::GuardsAlive() const {
    for (const auto& g : guards_) {
        // Guards are weak, so they do not keep an object in memory. An object marked destroyed
        // counts as gone even while its token still exists.
        auto t = g.lock();
        if (!t || t->destroyed) return false;
    }
    return true;
}

double TweenCore::loopCount() const {
    // Inside a sequence an endless tween counts as one loop, which keeps the sequence's length
    // finite.
    if (loops < 0) return parent_ ? 1.0 : std::numeric_limits<double>::infinity();
    return std::max(1, loops);
}

double TweenCore::fullDuration() const {
    double n = loopCount();
    // Infinity times a zero duration would be NaN, so an endless tween of no length ends after its
    // delay.
    if (std::isinf(n)) return duration > 0 ? n : delay;
    return delay + static_cast<double>(duration) * n;
}

int TweenCore::completedLoops() const {
    if (duration <= 0) return complete_ ? static_cast<int>(std::min(loopCount(), 1e9)) : 0;
    double t = std::max(0.0, position_ - delay);
    // The small addition keeps a position just short of a loop's end through rounding from
    // counting one loop too few.
    int n = static_cast<int>(std::floor(t / duration + 1e-9));
    return std::isinf(loopCount()) ? n : std::min(n, static_cast<int>(loopCount()));
}

float TweenCore::Progress(float local) const {
    // A tween without duration is at its end at once.
    float t = duration > 0 ? local / duration : 1.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    if (curve) return curve->Evaluate(t);
    return Eases::Evaluate(ease, t, easeOptions);
}

void TweenCore::RenderLoop(int loop, float local, TimelineMode mode, bool reset) {
    // Odd yoyo loops run backwards: with duration 2, local 0.5 in loop 1 is drawn at 1.5.
    float mapped = (loopType == LoopType::Yoyo && (loop % 2) == 1) ? duration - local : local;
    Render(mapped, mode, reset);
    rendered_ = true;
}

void TweenCore::Advance(float dt) {
    if (killed_ || !playing_ || complete_) return;
    GotoPosition(position_ + static_cast<double>(dt) * timeScale, TimelineMode::Play);
}

void TweenCore::GotoPosition(double target, TimelineMode mode) {
    if (killed_) return;
    if (!parent_ && !GuardsAlive()) {
        killed_ = true;  // its objects are gone: stop without touching them or calling back
        return;
    }
    const bool fire = mode == TimelineMode::Play;
    const double full = fullDuration();
    target = std::clamp(target, 0.0, full);
    const bool forward = target >= position_;

    // Startup waits until the delay has passed and runs once, as Restart and Rewind leave
    // startedUp_ set.
    if (!startedUp_ && target >= delay) {
        startedUp_ = true;
        Startup();
    }
    if (startedUp_ && !startFired_ && fire) {
        startFired_ = true;
        if (onStart) onStart();
        if (killed_) return;
    }
    if (target < delay) {
        // Going back into the delay must undo what was drawn, so the start of the first loop is
        // applied again.
        if (rendered_ && !forward) {
            loop_ = 0;
            RenderLoop(0, 0, TimelineMode::Silent, true);
        }
        position_ = target;
        complete_ = false;
        return;
    }

    const double t = target - delay;
    const double n = loopCount();
    int newLoop = 0;
    float local = duration;
    if (duration > 0) {
        double l = std::floor(t / duration);
        // The exact end belongs to the last loop. With duration 2 and 3 loops, t = 6 gives floor
        // 3, held to loop 2 with local 2.
        if (!std::isinf(n)) l = std::min(l, n - 1);
        newLoop = static_cast<int>(l);
        local = static_cast<float>(t - l * duration);
    }

    if (forward && fire && duration > 0) {
        // A long frame still finishes each loop it crosses. With duration 1, going from 0.8 to 3.3
        // ends loops 0, 1 and 2, with a step callback for each, then draws loop 3 at 0.3.
        while (loop_ < newLoop) {
            RenderLoop(loop_, duration, mode, false);
            if (onStepComplete) onStepComplete();
            if (killed_) return;
            ++loop_;
            // A restarted loop begins again from its start; a yoyo loop begins where the last one ended.
            RenderLoop(loop_, 0, TimelineMode::Silent, loopType == LoopType::Restart);
        }
    }
    loop_ = newLoop;
    RenderLoop(loop_, local, forward ? mode : TimelineMode::Silent, false);
    // Set before OnUpdate, so the callback reads the new elapsed time.
    position_ = target;
    if (fire && onUpdate) onUpdate();
    if (killed_) return;

    if (position_ >= full) {
        // The flag makes completion fire once, until a move back or a rewind clears it.
        if (!complete_) {
            complete_ = true;
            if (fire && onStepComplete) onStepComplete();
            if (mode != TimelineMode::Silent && onComplete) onComplete();
            if (autoKill && !parent_ && !killed_) Kill(false);
        }
    } else {
        complete_ = false;
    }
}

void TweenCore::Complete(bool withCallbacks) {
    if (killed_) return;
    double full = fullDuration();
    if (std::isinf(full)) {
        // An endless tween completes at the end of the loop it is in.
        double t = std::max(0.0, position_ - delay);
        full = delay + (std::floor(t / duration) + 1) * duration;
        // The loop count must become finite as well, or the full duration stays infinite and the
        // end is not reached. With duration 2 at position 5 and no delay, the tween ends at 6 with
        // 3 loops.
        loops = static_cast<int>(std::floor(t / duration)) + 1;
    }
    GotoPosition(full, withCallbacks ? TimelineMode::Play : TimelineMode::Jump);
}

void TweenCore::Kill(bool complete) {
    if (killed_) return;
    if (complete) Complete(false);
    // Completing may already have killed the tween through autoKill; going on would call OnKill
    // twice.
    if (killed_) return;
    killed_ = true;
    if (onKill && (parent_ || GuardsAlive())) onKill();
}

void TweenCore::Restart(bool includeDelay) {
    if (killed_) return;
    Rewind();
    if (!includeDelay && delay > 0) GotoPosition(delay, TimelineMode::Silent);
    // Lets OnStart fire again on the next played step. Playing is switched on last because Rewind
    // turns it off.
    startFired_ = false;
    playing_ = true;
}

void TweenCore::Rewind() {
    if (killed_) return;
    // A tween that has drawn nothing has no values to put back.
    if (rendered_) {
        loop_ = 0;
        RenderLoop(0, 0, TimelineMode::Silent, true);
    }
    position_ = 0;
    loop_ = 0;
    complete_ = false;
    playing_ = false;
}

}  // namespace Engine
