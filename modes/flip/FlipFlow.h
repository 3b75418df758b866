#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "foundation/prefs/SecureInt.h"
#include "puzzle/level/BaseFlow.h"

namespace Engine {
class GameObject;
}
namespace Water::Items {
class Glass;
}

namespace Water::Flows {

namespace Views {
class FlipFlowView;
}

// Rules of the Vovude Glass score run on flip level 1: a full, lidded glass is flicked by an upward
// swipe while it rests; coming down upright on a hot surface after turning at least 100° scores a point
// (one more per further full turn) and snaps it upright, a landing tilted by SnapAngle or more knocks the
// lid off, and resting tilted by more than 75° or falling out loses. The rules never answer Completed.
class FlipFlow : public BaseFlow {
public:
    static constexpr float SnapAngle = 50;        // tilt in degrees from which a landing fails
    static constexpr float LoseAngle = 75;        // tilt in degrees beyond which a resting glass loses
    static constexpr float kMaxTranslationPerStep = 5;  // units a body may move in one physics step here
    static constexpr int kCoinsPerPoint = 2;

    static inline Dorvel::SecureInt reviveScore;  // carried into the next attempt by a revive
    static inline std::int64_t CoinGained = 0;    // coins paid since the last mission-completed event

    // Points of a landing after turning `degrees` in flight: 0 below 100°, then 1 and one per full turn.
    static int PointsFor(float degrees);
    // An angle in degrees folded into (-180, 180].
    static float Fold(float degrees);

    void OnInitialized() override;
    void OnReady() override;
    void OnDestroyed() override;
    void OnItemSpawned(Items::Item* item) override;
    State OnUpdate() override;
    std::string GetLevelIDPrefix() override { return "30"; }

    void Lose();
    void Glass_onCollided();
    void Glass_onDisabled() { Lose(); }

    Items::Glass* glass() const { return glass_.get(); }
    Engine::GameObject* lid() const { return lid_.get(); }
    const Dorvel::SecureInt& score() const { return score_; }
    bool isLosing() const { return isLosing_; }
    float rotation() const { return rotation_; }
    // The glass is still: speed at most 0.1 and turning at most 0.1°/s.
    bool IsResting() const;

private:
    Views::FlipFlowView* view() const;
    Engine::Task SnapSequence();
    bool isLosing_ = false;
    Engine::Vec2 startPosition_;
    bool isNotFirstSnap_ = false;
    double lastJump_ = -1e9;
    float lastRotation_ = 0;
    float rotation_ = 0;
    float rotationCheck_ = 0;
    Engine::WeakRef<Items::Glass> glass_;
    Engine::WeakRef<Engine::GameObject> lid_;
    Engine::Vec2 startMousePosition_;
    float maxTranslationSpeed_ = 2;  // the limit saved at the start, units per physics step
    bool speedSaved_ = false;
    static inline int activeFlows_ = 0;      // flip rules alive now
    static inline float savedLimit_ = 2;     // the limit before the first of them
    Dorvel::SecureInt score_;
};

}  // namespace Water::Flows
