/*
 * Builds ready-made tweens by wrapping a property in a getter and a setter, registering the result
 * with the tween system and tying it to its object. The lambdas hold raw pointers, so they depend
 * on the target set in start() to end the tween when that object is destroyed. Start values are
 * read when the tween starts up, not when it is made. Makers create the system on demand, while
 * the queries and bulk stops only look for an existing one.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine::Tweens {
namespace {

// The multiplier is odd, so modulo 2^32 different serials give different seeds, and only serial 0
// would give seed 0.
std::uint32_t nextShakeSeed() {
    static std::uint32_t serial = 0;  // deterministic per run: the n-th shake is always the same
    return 0x2545F491u * (++serial);
}

// Adding does not advance the tween, so the caller can still configure the returned handle before
// the next Update. With a null target the tween is bound to no object.
Tween start(std::shared_ptr<TweenCore> core, const Object* target) {
    Tween t(TweenSystem::Instance().Add(std::move(core)));
    if (target) t.SetTarget(target);
    return t;
}

// Callers name T explicitly because it cannot be deduced from a lambda through std::function.
template <class T>
Tween value(const Object* target, std::function<T()> get, std::function<void(const T&)> set, T to, float seconds) {
    return start(std::make_shared<ValueTweener<T>>(std::move(get), std::move(set), to, seconds), target);
}

// An inert tween for a missing target: handles stay safe to use.
Tween none() {
    // Killed at once and never passed to start(), so the system neither lists nor advances it.
    auto core = std::make_shared<ValueTweener<float>>([] { return 0.0f; }, [](const float&) {}, 0.0f, 0.0f);
    core->Kill(false);
    return Tween(core);
}

}  // namespace

// The transform is what the lambdas use, but its game object is what the tween is bound to; the
// other Transform makers do the same.
Tween Move(Transform* t, Vec2 to, float seconds) {
    if (!t) return none();
    return value<Vec2>(t->gameObject(), [t] { return t->position(); }, [t](const Vec2& v) { t->SetPosition(v); }, to, seconds);
}

Tween LocalMove(Transform* t, Vec2 to, float seconds) {
    if (!t) return none();
    return value<Vec2>(t->gameObject(), [t] { return t->localPosition(); }, [t](const Vec2& v) { t->SetLocalPosition(v); }, to,
                       seconds);
}

// The component itself is the target here, not its game object.
Tween AnchoredMove(UI::RectTransform* r, Vec2 to, float seconds) {
    if (!r) return none();
    return value<Vec2>(r, [r] { return r->anchoredPosition(); }, [r](const Vec2& v) { r->SetAnchoredPosition(v); }, to, seconds);
}

Tween Scale(Transform* t, Vec2 to, float seconds) {
    if (!t) return none();
    return value<Vec2>(t->gameObject(), [t] { return t->localScale(); }, [t](const Vec2& v) { t->SetLocalScale(v); }, to, seconds);
}

// A factor of 2 becomes {2, 2}; the null check is left to the Vec2 overload.
Tween Scale(Transform* t, float to, float seconds) { return Scale(t, Vec2{to, to}, seconds); }

// Angles are interpolated as plain numbers, with no shortest way round: from 350 to 10 it turns
// back through 340 degrees.
Tween Rotate(Transform* t, float degrees, float seconds) {
    if (!t) return none();
    return value<float>(t->gameObject(), [t] { return t->rotation(); }, [t](const float& v) { t->SetRotation(v); }, degrees, seconds);
}

Tween LocalRotate(Transform* t, float degrees, float seconds) {
    if (!t) return none();
    return value<float>(t->gameObject(), [t] { return t->localRotation(); }, [t](const float& v) { t->SetLocalRotation(v); },
                        degrees, seconds);
}

// The position at startup is put in front of the points, so the list should hold only the places
// to go to. An empty list keeps the object where it is.
Tween Path(Transform* t, std::vector<Vec2> points, float seconds, PathType type) {
    if (!t) return none();
    return start(std::make_shared<PathTweener>([t] { return t->position(); }, [t](const Vec2& v) { t->SetPosition(v); },
                                               std::move(points), seconds, type),
                 t->gameObject());
}

// Vibrato 10 over 0.5 seconds makes 5 half-sine swings. With elasticity 0.5, progress 0.1 gives
// +0.9 of the punch and progress 0.3 gives -0.35, as the backward swing is halved and both fade
// with 1 - p.
Tween PunchPosition(Transform* t, Vec2 punch, float seconds, int vibrato, float elasticity) {
    if (!t) return none();
    return start(std::make_shared<PunchTweener<Vec2>>([t] { return t->localPosition(); },
                                                      [t](const Vec2& v) { t->SetLocalPosition(v); }, punch, seconds, vibrato,
                                                      elasticity),
                 t->gameObject());
}

// The punch is added to the scale, not multiplied: a scale of 1 with punch 0.2 shows 1.1 at half
// strength.
Tween PunchScale(Transform* t, Vec2 punch, float seconds, int vibrato, float elasticity) {
    if (!t) return none();
    return start(std::make_shared<PunchTweener<Vec2>>([t] { return t->localScale(); }, [t](const Vec2& v) { t->SetLocalScale(v); },
                                                      punch, seconds, vibrato, elasticity),
                 t->gameObject());
}

Tween PunchRotation(Transform* t, float degrees, float seconds, int vibrato, float elasticity) {
    if (!t) return none();
    return start(std::make_shared<PunchTweener<float>>([t] { return t->localRotation(); },
                                                       [t](const float& v) { t->SetLocalRotation(v); }, degrees, seconds, vibrato,
                                                       elasticity),
                 t->gameObject());
}

// The position found at startup is the rest point, so a shake that starts while another tween
// displaces the same transform settles on the displaced value. The seed is drawn after the null
// check, so a missing target does not shift the seeds of later shakes.
Tween ShakePosition(Transform* t, float seconds, Vec2 strength, int vibrato, float randomness, bool fadeOut) {
    if (!t) return none();
    return start(std::make_shared<ShakeTweener>([t] { return t->localPosition(); }, [t](const Vec2& v) { t->SetLocalPosition(v); },
                                                strength, seconds, vibrato, randomness, fadeOut, nextShakeSeed()),
                 t->gameObject());
}

// Draws from the same serial as ShakePosition, so repeatable shakes depend on the order of both
// kinds of call.
Tween ShakeScale(Transform* t, float seconds, Vec2 strength, int vibrato, float randomness, bool fadeOut) {
    if (!t) return none();
    return start(std::make_shared<ShakeTweener>([t] { return t->localScale(); }, [t](const Vec2& v) { t->SetLocalScale(v); },
                                                strength, seconds, vibrato, randomness, fadeOut, nextShakeSeed()),
                 t->gameObject());
}

Tween Fade(UI::Graphic* g, float alpha, float seconds) {
    if (!g) return none();
    return value<float>(g, [g] { return g->alpha(); }, [g](const float& a) { g->SetAlpha(a); }, alpha, seconds);
}

Tween Fade(UI::CanvasGroup* g, float alpha, float seconds) {
    if (!g) return none();
    return value<float>(g, [g] { return g->alpha; }, [g](const float& a) { g->alpha = a; }, alpha, seconds);
}

// Only the alpha channel is written, so the other channels can change independently meanwhile.
Tween Fade(SpriteRenderer* s, float alpha, float seconds) {
    if (!s) return none();
    return value<float>(s, [s] { return s->color.a; }, [s](const float& a) { s->color.a = a; }, alpha, seconds);
}

Tween ColorTo(UI::Graphic* g, Color to, float seconds) {
    if (!g) return none();
    return value<Color>(g, [g] { return g->color(); }, [g](const Color& c) { g->SetColor(c); }, to, seconds);
}

// Writes the whole colour, alpha included, so it competes with a Fade running on the same
// renderer.
Tween ColorTo(SpriteRenderer* s, Color to, float seconds) {
    if (!s) return none();
    return value<Color>(s, [s] { return s->color; }, [s](const Color& c) { s->color = c; }, to, seconds);
}

// Has no target, so stopping it takes the handle, its id or KillAll; Kill by object does not find
// it. An empty callback is allowed.
Tween Value(float from, float to, float seconds, std::function<void(float)> onValue) {
    auto core = std::make_shared<ValueTweener<float>>([from] { return from; },
                                                      [cb = std::move(onValue)](const float& v) { if (cb) cb(v); }, to, seconds);
    // Fixes the start value, so Startup never calls the getter; that one only fills the
    // constructor's parameter.
    core->SetStartValue(from);
    return start(core, nullptr);
}

Tween Value(Vec2 from, Vec2 to, float seconds, std::function<void(Vec2)> onValue) {
    auto core = std::make_shared<ValueTweener<Vec2>>([from] { return from; },
                                                     [cb = std::move(onValue)](const Vec2& v) { if (cb) cb(v); }, to, seconds);
    core->SetStartValue(from);
    return start(core, nullptr);
}

// Blends through Color::Lerp, where the float and Vec2 versions compute a + (b - a) * t.
Tween Value(Color from, Color to, float seconds, std::function<void(Color)> onValue) {
    auto core = std::make_shared<ValueTweener<Color>>([from] { return from; },
                                                      [cb = std::move(onValue)](const Color& v) { if (cb) cb(v); }, to, seconds);
    core->SetStartValue(from);
    return start(core, nullptr);
}

// Both functions must be callable: unlike in Value, the setter is not tested, and calling an empty
// std::function throws.
Tween To(const Object* owner, std::function<float()> get, std::function<void(float)> set, float to, float seconds) {
    return value<float>(owner, std::move(get), [s = std::move(set)](const float& v) { s(v); }, to, seconds);
}

Tween To(const Object* owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float seconds) {
    return value<Vec2>(owner, std::move(get), [s = std::move(set)](const Vec2& v) { s(v); }, to, seconds);
}

// A 0 to 1 tween that nobody observes; only its duration and completion matter.
Tween Delay(float seconds, std::function<void()> onComplete) {
    Tween t = Value(0.0f, 1.0f, seconds, nullptr);
    t.SetEase(Ease::Linear);
    if (onComplete) t.OnComplete(std::move(onComplete));
    return t;
}

// Looks the system up instead of using Instance(), so asking creates nothing; without a runtime or
// a system the answer is false.
bool IsTweening(const Object* target) {
    auto* rt = Runtime::Current();
    auto* s = rt ? rt->system<TweenSystem>() : nullptr;
    return s && s->IsTweening(target);
}

// Returns how many tweens were acted on; 0 can mean no match or no system.
int Kill(const Object* target, bool complete) {
    auto* rt = Runtime::Current();
    auto* s = rt ? rt->system<TweenSystem>() : nullptr;
    return s ? s->Kill(target, complete) : 0;
}

int Complete(const Object* target) {
    auto* rt = Runtime::Current();
    auto* s = rt ? rt->system<TweenSystem>() : nullptr;
    return s ? s->Complete(target) : 0;
}

int KillById(const std::string& id, bool complete) {
    auto* rt = Runtime::Current();
    auto* s = rt ? rt->system<TweenSystem>() : nullptr;
    return s ? s->KillById(id, complete) : 0;
}

// Passes no request to complete, unlike Kill and KillById, where the caller chooses.
void KillAll() {
    auto* rt = Runtime::Current();
    if (auto* s = rt ? rt->system<TweenSystem>() : nullptr) s->KillAll();
}

}  // namespace Engine::Tweens
