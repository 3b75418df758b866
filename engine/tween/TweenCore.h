#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace Engine {

class GameObject;

enum class LoopType { Restart, Yoyo };

// How a jump along the timeline treats callbacks.
enum class TimelineMode {
    Play,    // normal playback: every callback, nested ones included
    Jump,    // Complete(): only this tween's own completion notice
    Silent,  // Goto, Rewind: no callback at all
};

// The timeline shared by single tweens and sequences: delay, duration, loops, ease, callbacks and
// the weak handles of the objects it touches. Subclasses only apply a time within one loop.
class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    virtual ~TweenCore() = default;

    // Configuration (set before or while it plays).
    float delay = 0;             // seconds before the first loop; once, not per loop
    float duration = 0;          // seconds of one loop
    int loops = 1;               // number of loops; -1 loops for ever (counted as 1 inside a sequence)
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;   // ignored when a curve is set
    EaseOptions easeOptions;
    std::optional<AnimationCurve> curve;  // progress 0..1 to eased 0..1
    bool unscaledTime = false;   // advance on real time (runs while the time scale is 0)
    bool autoKill = true;        // drop it once complete; false keeps it for Restart/Rewind
    float timeScale = 1;         // own speed factor
    std::string id;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // State.
    double position() const { return position_; }  // seconds along the whole timeline, delay included
    bool isPlaying() const { return playing_ && !killed_; }
    bool isComplete() const { return complete_; }
    bool isKilled() const { return killed_; }
    int completedLoops() const;
    double fullDuration() const;  // delay + duration x loops; infinite for endless loops at the root
    TweenCore* parent() const { return parent_; }

    // The objects it changes. A tween whose guarded object is destroyed is killed without touching it.
    void Guard(const Object* object);
    void SetTarget(const GameObject* target);
    const GameObject* target() const { return target_; }
    virtual bool GuardsAlive() const;
    // True when this tween (or a nested one) changes the object; compared by identity, never dereferenced.
    virtual bool Targets(const GameObject* object) const { return object && target_ == object; }

    void Advance(float dt);
    void GotoPosition(double target, TimelineMode mode);
    void Play() { playing_ = true; }
    void Pause() { playing_ = false; }
    void Complete(bool withCallbacks);
    void Kill(bool complete = false);
    void Restart(bool includeDelay = true);
    void Rewind();

    // Engine internals.
    void AdoptInto(TweenCore* parent) { parent_ = parent; }
    bool isStartedUp() const { return startedUp_; }

protected:
    // Captures start values the first time the tween leaves its delay.
    virtual void Startup() {}
    // Applies local time (0..duration, after the yoyo mapping) of one loop. reset: the timeline
    // jumped back to a loop's start, so anything that fires on crossing must fire again.
    virtual void Render(float local, TimelineMode mode, bool reset) = 0;
    float Progress(float local) const;  // eased 0..1 (may overshoot) for a local time
    double loopCount() const;

private:
    void RenderLoop(int loop, float local, TimelineMode mode, bool reset);

    std::vector<std::weak_ptr<LifeToken>> guards_;
    const GameObject* target_ = nullptr;
    TweenCore* parent_ = nullptr;
    double position_ = 0;
    int loop_ = 0;
    bool startedUp_ = false;
    bool startFired_ = false;
    bool rendered_ = false;
    bool playing_ = true;
    bool complete_ = false;
    bool killed_ = false;
};

}  // namespace Engine
