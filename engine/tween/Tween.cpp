/*
 * Gives game code a chainable handle over a shared tween core. Setters check just for a core and
 * return the handle, while playback calls also need the tween not to be killed, so an empty or
 * dead handle does nothing. Sequence adds building calls that forward to its SequenceCore. Values
 * are tidied here before they reach the core, whose timing relies on finite, non-negative numbers.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/tween/TweenSystem.h"

namespace Engine {

Tween& Tween::SetEase(Ease ease, EaseOptions options) {
    if (core_) {
        core_->ease = ease;
        core_->easeOptions = options;
        // Progress prefers a curve over the named ease, so an old curve would otherwise hide the
        // new ease.
        core_->curve.reset();
    }
    return *this;
}
Tween& Tween::SetEase(AnimationCurve curve) {
    if (core_) core_->curve = std::move(curve);
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    // A NaN or infinite delay is ignored and a negative one becomes 0.
    if (core_ && std::isfinite(seconds)) core_->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_) {
        // Any negative count means endless and is stored as -1; 0 becomes one loop.
        core_->loops = loops < 0 ? -1 : std::max(1, loops);
        core_->loopType = type;
    }
    return *this;
}
Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (core_) core_->unscaledTime = unscaled;
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    if (core_) core_->autoKill = autoKill;
    return *this;
}
Tween& Tween::SetTimeScale(float scale) {
    // Scale 0 freezes the tween in place. Negative scales are raised to 0, so Advance does not run
    // backwards with a non-negative time step.
    if (core_ && std::isfinite(scale)) core_->timeScale = std::max(0.0f, scale);
    return *this;
}
Tween& Tween::SetId(std::string id) {
    if (core_) core_->id = std::move(id);
    return *this;
}
// A component is guarded together with its game object, so losing either one stops the tween.
// Guards add up: setting another target does not lift the earlier ones. A null target changes
// nothing.
Tween& Tween::SetTarget(const Object* target) {
    if (!core_ || !target) return *this;
    if (auto* c = dynamic_cast<const Component*>(target)) {
        core_->Guard(c);
        core_->SetTarget(c->gameObject());
    } else {
        // For an object that is not a game object this stores null, so searches by game object do
        // not find the tween, yet the object still guards it.
        core_->SetTarget(dynamic_cast<const GameObject*>(target));
        core_->Guard(target);
    }
    return *this;
}
// This and the other callback setters replace the earlier callback; they do not add to it.
Tween& Tween::OnStart(std::function<void()> callback) {
    if (core_) core_->onStart = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (core_) core_->onUpdate = std::move(callback);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (core_) core_->onStepComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (core_) core_->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> callback) {
    if (core_) core_->onKill = std::move(callback);
    return *this;
}

void Tween::Play() {
    if (isActive()) core_->Play();
}
void Tween::Pause() {
    if (isActive()) core_->Pause();
}
void Tween::Restart(bool includeDelay) {
    if (isActive()) core_->Restart(includeDelay);
}
void Tween::Rewind() {
    if (isActive()) core_->Rewind();
}
void Tween::Complete(bool withCallbacks) {
    if (isActive()) core_->Complete(withCallbacks);
}
void Tween::Kill(bool complete) {
    if (isActive()) core_->Kill(complete);
}
// The delay counts: with a delay of 1 and a duration of 2, Goto(2) lands halfway through the
// tween. Without andPlay the tween is left paused, even if it was playing.
void Tween::Goto(float seconds, bool andPlay) {
    if (!isActive()) return;
    core_->GotoPosition(seconds, TimelineMode::Silent);
    if (andPlay) core_->Play();
    else core_->Pause();
}

// Registers a fresh SequenceCore with the tween system. sequence() casts core_ without a check and
// relies on this type.
Sequence::Sequence() : Tween(TweenSystem::Instance().Add(std::make_shared<SequenceCore>())) {}

// The core's answer is dropped, so a refused tween does not break the chain: later calls continue
// from the unchanged timeline.
Sequence& Sequence::Append(const Tween& tween) {
    if (core_) sequence()->Append(tween.core());
    return *this;
}
Sequence& Sequence::Join(const Tween& tween) {
    if (core_) sequence()->Join(tween.core());
    return *this;
}
Sequence& Sequence::Insert(float seconds, const Tween& tween) {
    if (core_) sequence()->Insert(seconds, tween.core());
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    if (core_) sequence()->AppendInterval(seconds);
    return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
    if (core_) sequence()->PrependInterval(seconds);
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (core_) sequence()->AppendCallback(std::move(callback));
    return *this;
}
Sequence& Sequence::InsertCallback(float seconds, std::function<void()> callback) {
    if (core_) sequence()->InsertCallback(seconds, std::move(callback));
    return *this;
}

}  // namespace Engine
