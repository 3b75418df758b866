#pragma once
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/tween/TweenCore.h"

namespace Engine {

class GameObject;
class Object;

// Advances every playing tween once per frame, after the components' Update, on scaled or real time.
class TweenSystem : public EngineSystem {
public:
    // The system of the current runtime; added to it on first use when the app did not add one.
    static TweenSystem& Instance();

    std::shared_ptr<TweenCore> Add(std::shared_ptr<TweenCore> tween);
    void Update() override;

    // Tweens of an object: those targeting it, its components or (in sequences) nested tweens of it.
    bool IsTweening(const Object* target) const;
    int Kill(const Object* target, bool complete = false);
    int Complete(const Object* target);
    int KillById(const std::string& id, bool complete = false);
    void KillAll();
    int activeCount() const;

private:
    static const GameObject* ObjectOf(const Object* target);
    // Runs `act` on every live top-level tween of the target's object; returns how many.
    template <class Act>
    int ForEachOf(const Object* target, Act act);
    std::vector<std::shared_ptr<TweenCore>> tweens_;
};

}  // namespace Engine
