#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenCore.h"

namespace Engine {

// A handle to a playing tween. Copies refer to the same tween; a handle to a killed or finished
// tween is inert (isActive() false) and safe to use.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    Tween& SetEase(Ease ease, EaseOptions options = {});
    Tween& SetEase(AnimationCurve curve);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: for ever
    Tween& SetUnscaledTime(bool unscaled = true);
    Tween& SetAutoKill(bool autoKill);
    Tween& SetTimeScale(float scale);
    Tween& SetId(std::string id);
    // Makes "is this object tweened" and "kill its tweens" see this tween, and guards it.
    Tween& SetTarget(const Object* target);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    void Play();
    void Pause();
    void Restart(bool includeDelay = true);
    void Rewind();
    // Jumps to the end: end values applied, OnComplete called; nested callbacks only when asked.
    void Complete(bool withCallbacks = false);
    void Kill(bool complete = false);
    // Moves to a time (seconds from the start, delay included) without callbacks.
    void Goto(float seconds, bool andPlay = false);

    bool isActive() const { return core_ && !core_->isKilled(); }
    bool isPlaying() const { return isActive() && core_->isPlaying() && !core_->isComplete(); }
    bool isComplete() const { return core_ && core_->isComplete(); }
    float elapsed() const { return core_ ? static_cast<float>(core_->position()) : 0.0f; }
    float duration() const { return core_ ? static_cast<float>(core_->fullDuration()) : 0.0f; }
    int completedLoops() const { return core_ ? core_->completedLoops() : 0; }
    const std::shared_ptr<TweenCore>& core() const { return core_; }

protected:
    std::shared_ptr<TweenCore> core_;
};

// A timeline of tweens and callbacks. Build it at once: once it plays it takes no more tweens, and a
// tween must be added before it starts playing on its own.
class Sequence : public Tween {
public:
    Sequence();

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);  // at the start of the last appended tween
    Sequence& Insert(float seconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float seconds, std::function<void()> callback);

private:
    SequenceCore* sequence() const { return static_cast<SequenceCore*>(core_.get()); }
};

}  // namespace Engine
