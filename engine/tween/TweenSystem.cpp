/*
 * Owns the list of running tweens and advances the root ones once per Update. Killed tweens and
 * those that gained a parent are skipped wherever the list is read, and leave it in the sweep that
 * ends Update. Kill and Complete by target share one walk over a copy of the list, because the
 * calls they make can run callbacks that change it.
 */
#include "engine/tween/TweenSystem.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace Engine {

TweenSystem& TweenSystem::Instance() {
    Runtime& rt = Runtime::Get();
    if (auto* s = rt.system<TweenSystem>()) return *s;
    return *rt.AddSystem(std::make_unique<TweenSystem>());
}

std::shared_ptr<TweenCore> TweenSystem::Add(std::shared_ptr<TweenCore> tween) {
    if (tween) tweens_.push_back(tween);
    return tween;
}

void TweenSystem::Update() {
    // Tweens made by callbacks during this pass start on the next frame.
    const size_t n = tweens_.size();
    // An index rather than an iterator, since a callback that adds a tween can reallocate the
    // vector.
    for (size_t i = 0; i < n; ++i) {
        auto t = tweens_[i];  // held: a callback may kill it or add tweens
        if (t->isKilled() || t->parent()) continue;
        t->Advance(t->unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
    // Completion alone does not drop a tween: one that finished without being killed stays listed.
    std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return t->isKilled() || t->parent(); });
}

const GameObject* TweenSystem::ObjectOf(const Object* target) {
    if (auto* c = dynamic_cast<const Component*>(target)) return c->gameObject();
    return dynamic_cast<const GameObject*>(target);
}

bool TweenSystem::IsTweening(const Object* target) const {
    const GameObject* go = ObjectOf(target);
    if (!go) return false;
    // Finished tweens do not count here, though ForEachOf still reaches them.
    for (auto& t : tweens_)
        if (!t->isKilled() && !t->parent() && !t->isComplete() && t->Targets(go)) return true;
    return false;
}

template <class Act>
int TweenSystem::ForEachOf(const Object* target, Act act) {
    const GameObject* go = ObjectOf(target);
    if (!go) return 0;
    int n = 0;
    auto snapshot = tweens_;  // acting may end tweens and change the list
    for (auto& t : snapshot)
        if (!t->isKilled() && !t->parent() && t->Targets(go)) {
            // The tests run just before each act, so a tween killed by an earlier one is neither
            // acted on nor counted.
            act(*t);
            ++n;
        }
    return n;
}

int TweenSystem::Kill(const Object* target, bool complete) {
    return ForEachOf(target, [complete](auto& t) { t.Kill(complete); });
}

int TweenSystem::Complete(const Object* target) {
    return ForEachOf(target, [](auto& t) { t.Complete(false); });
}

int TweenSystem::KillById(const std::string& id, bool complete) {
    int n = 0;
    auto snapshot = tweens_;
    for (auto& t : snapshot)
        if (!t->isKilled() && !t->parent() && t->id == id) {
            t->Kill(complete);
            ++n;
        }
    return n;
}

void TweenSystem::KillAll() {
    auto snapshot = std::move(tweens_);
    // A moved-from vector has unspecified contents, so it is emptied before the kill callbacks can
    // add tweens.
    tweens_.clear();
    for (auto& t : snapshot) t->Kill(false);
}

int TweenSystem::activeCount() const {
    int n = 0;
    for (auto& t : tweens_)
        if (!t->isKilled() && !t->parent()) ++n;
    return n;
}

}  // namespace Engine
