/*
 * Each physics step samples the bodies on the Water layer around the fish, turns them into a water
 * velocity and centre, and steers the rigidbody toward a velocity made from these. The late update
 * then reads the velocity back to bob, tilt and mirror the picture, swing the tail and choose the
 * mood. state_ selects the physics and mood_ the pictures; they are set separately, so SetState
 * alone changes no face. Start has to run first, because both updates return at once while rb_ is
 * null.
 */
#include "puzzle/items/Fish.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "puzzle/items/ItemSound.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelController.h"

namespace Water::Items {
namespace {

constexpr float kBobAmplitude = 0.066f;     // world units
constexpr float kTurnSpeed = 60;            // degrees per second
constexpr float kTiltDegrees = 40;          // tilt at a vertical velocity direction
constexpr float kFacingSpeed = 0.3f;        // |velocity.x| above which the fish faces its way
constexpr float kFastFallSpeed = 6;         // |velocity.y| that also counts as fast
constexpr float kSlowWaterSpeed = 0.5f;     // water slower than this: swim toward its centre
constexpr float kSeekSpeed = 0.5f;          // speed toward the water centre
// Applied once per physics step without delta time, so the feel depends on the length of the fixed
// step. After 10 steps about 80% of an error is gone (1 - 0.85^10).
constexpr float kSteer = 0.15f;             // share of the velocity error corrected per step
constexpr float kStopSpeedSquared = 0.04f;  // below 0.2 units/s the fish settles
constexpr float kDamp = 0.95f;              // share of the velocity removed when settling or lost
constexpr float kTailSwing = 18;            // degrees of the tail's swing

// Without a level controller the fish counts as not simulated: it is held still and its picture
// does not animate.
bool IsSimulated() {
    auto* level = LevelController::Instance();
    return level && level->isSimulated();
}

void Show(Engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

}  // namespace

void Fish::Describe(Engine::TypeBuilder& t) {
    t.Field("waterSpeedMult", &Fish::waterSpeedMult)
        .Field("faceSad", &Fish::faceSad)
        .Field("faceJolvy", &Fish::faceJolvy)
        .Field("faceExcited", &Fish::faceExcited)
        .Field("body", &Fish::body)
        .Field("burnt", &Fish::burnt)
        .Field("particle", &Fish::particle)
        .Field("tail", &Fish::tail)
        .Field("sfxExcited", &Fish::sfxExcited)
        .Field("sfxJolvy", &Fish::sfxJolvy);
}

void Fish::Start() {
    rb_ = GetComponent<Engine::Rigidbody2D>();
    // The first child is the picture, so bobbing and tilting move it without disturbing the
    // rigidbody. With no child model_ stays null and the steps that need it are skipped.
    model_ = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
    circleCollider_ = GetComponentInChildren<Engine::CircleCollider2D>(true);
    waterMask_ = Engine::Layers::Mask({"Water"});
    state_ = StateType::Normal;
    SetMood(Mood::Sad);
}

// Hides all three faces first, so at most one shows whatever the mood was before. Lose shows none
// of them. The Jolvy sound belongs to the switch here, while the Excited sound is played by
// UpdateMood.
void Fish::SetMood(Mood mood) {
    mood_ = mood;
    Show(faceSad, false);
    Show(faceJolvy, false);
    Show(faceExcited, false);
    switch (mood) {
        case Mood::Sad:
            Show(faceSad, true);
            break;
        case Mood::Jolvy:
            Show(faceJolvy, true);
            PlayItemSound(sfxJolvy);
            break;
        case Mood::Excited:
            Show(faceExcited, true);
            break;
        case Mood::Lose:
            Show(body, false);
            if (burnt) {
                burnt->SetActive(true);
                if (body) {
                    // The burnt picture takes the body's place and size so that the swap does not
                    // jump. Both are local values, so they agree only under the same parent.
                    burnt->transform()->SetLocalPosition(body->transform()->localPosition());
                    burnt->transform()->SetLocalScale(body->transform()->localScale());
                }
            }
            break;
    }
}

// Both lists are read by the same index and must be equally long. Dividing by the summed distance
// makes close drops count as faster water: two drops moving at (1, 0), 0.2 and 0.3 away, give 2 /
// 0.5 = 4 units per second.
void Fish::MeasureWater(Engine::Vec2 at, const std::vector<Engine::Vec2>& positions,
                        const std::vector<Engine::Vec2>& velocities, Engine::Vec2& waterVelocity,
                        Engine::Vec2& waterCenter) {
    waterVelocity = {};
    waterCenter = at;
    if (positions.empty()) return;
    Engine::Vec2 positionSum, velocitySum;
    float distanceSum = 0;
    for (size_t i = 0; i < positions.size(); ++i) {
        positionSum += positions[i];
        velocitySum += velocities[i];
        distanceSum += Engine::Vec2::Distance(positions[i], at);
    }
    const float n = static_cast<float>(positions.size());
    // Drops exactly at the fish's centre sum to no distance: take their mean velocity instead of
    // dividing by zero.
    waterVelocity = distanceSum > 1e-6f ? velocitySum / distanceSum : velocitySum / n;
    waterCenter = positionSum / n;
}

Engine::Vec2 Fish::DesiredVelocity(Engine::Vec2 waterVelocity, Engine::Vec2 waterCenter) const {
    if (waterVelocity.length() < kSlowWaterSpeed) {
        Engine::Vec2 toward = waterCenter - (rb_ ? rb_->position() : transform()->position());
        float len = toward.length();
        // Only the direction comes from the distance; the speed is kSeekSpeed however far the
        // centre is. Without drops MeasureWater returns the fish's own position as the centre,
        // which ends here as zero velocity.
        return len > 1e-6f ? toward / len * kSeekSpeed : Engine::Vec2{};
    }
    return waterVelocity * waterSpeedMult;
}

void Fish::FixedUpdate() {
    if (!rb_) return;
    if (!IsSimulated()) {
        // Cleared on every step, so gravity cannot build up speed before the simulation starts.
        rb_->SetVelocity({});
        return;
    }
    switch (state_) {
        case StateType::Lose: {
            Engine::Vec2 v = rb_->velocity();
            // Keeps 5% of the velocity per step: 2 units per second become 0.1, then 0.005.
            rb_->SetVelocity(v + (Engine::Vec2{} - v) * kDamp);
            break;
        }
        case StateType::Win:
            break;
        case StateType::Normal:
            StepNormal();
            break;
    }
}

void Fish::StepNormal() {
    Engine::Vec2 at = rb_->position();
    std::vector<Engine::Collider2D*> hits = Engine::Physics2D::OverlapCircleAll(at, kQueryRadius, waterMask_, kMaxQuery);
    std::vector<Engine::Vec2> positions, velocities;
    for (Engine::Collider2D* c : hits) {
        Engine::Rigidbody2D* drop = c->attachedRigidbody();
        // The query returns colliders, so those without a body and the fish's own are dropped
        // before counting.
        if (!drop || drop == rb_) continue;
        positions.push_back(drop->position());
        velocities.push_back(drop->velocity());
    }
    const int n = static_cast<int>(positions.size());
    Engine::Vec2 waterVelocity, waterCenter;
    MeasureWater(at, positions, velocities, waterVelocity, waterCenter);
    Engine::Vec2 desired = DesiredVelocity(waterVelocity, waterCenter);

    if (rb_->gravityScale() > 0) {
        if (n == 0) return;  // falls freely until it first touches water
        rb_->SetGravityScale(0);  // from now on the fish floats
    }
    Engine::Vec2 v = rb_->velocity();
    v += (desired - v) * kSteer;
    // Squares are compared to spare a root. From rest, a desired speed of 2 gives 0.3 after
    // steering and is kept, while 1 gives 0.15 and is cut to 0.0075.
    if (v.x * v.x + v.y * v.y < kStopSpeedSquared) v += (Engine::Vec2{} - v) * kDamp;
    rb_->SetVelocity(v);

    if (n < kDropsToWin) {
        // The time among the drops must be unbroken: a single step with too few starts it again
        // from zero.
        jolvyTimer = 0;
        return;
    }
    jolvyTimer += Engine::Time::fixedDeltaTime();
    if (jolvyTimer >= kSecondsToWin) {
        SetMood(Mood::Jolvy);
        // Leaving Normal keeps StepNormal from running again, so the joyful sound and the
        // particles start once. The Win state does not touch the velocity, hence the stop on the
        // next line.
        state_ = StateType::Win;
        rb_->SetVelocity({});
        Show(particle, true);
    }
}

void Fish::LateUpdate() {
    if (!rb_ || !IsSimulated()) return;
    const float dt = Engine::Time::deltaTime();
    const Engine::Vec2 v = rb_->velocity();
    if (model_ && animatorSpeed > 0) {
        // One bob lasts pi seconds, about 3.14. The local x is written as 0 too, so a sideways
        // offset on the picture would be lost.
        model_->SetLocalPosition({0, std::sin(2 * floatTimer) * kBobAmplitude});
        floatTimer += dt;
    }
    if (tail) {
        // The phase is accumulated instead of computed from the time, so a change of animatorSpeed
        // does not make the tail jump. The speed is in swings per second, and at 0 the tail stops
        // at its current angle.
        tailPhase_ += dt * animatorSpeed * 6.2831853f;
        tail->SetLocalRotation(std::sin(tailPhase_) * kTailSwing);
    }
    TurnModel(v);
    // Runs last, so a new animatorSpeed takes effect in the next frame.
    UpdateMood(v);
}

// A positive x scale faces left, so moving right mirrors the picture and the tilt changes sign
// with it. For v = (3, 4) the direction's y is 0.8 and the target is 32 degrees; for (-3, 4) it is
// -32.
void Fish::TurnModel(Engine::Vec2 v) {
    if (!model_) return;
    const float dt = Engine::Time::deltaTime();
    bool flipped = false;
    if (std::fabs(v.x) > kFacingSpeed) {
        Engine::Vec2 scale = model_->localScale();
        float newX = v.x > 0 ? -std::fabs(scale.x) : std::fabs(scale.x);
        flipped = (newX < 0) != (scale.x < 0);
        model_->SetLocalScale({newX, scale.y});
        float s = newX < 0 ? -1.0f : 1.0f;
        targetRotation = -s * kTiltDegrees * v.normalized().y;
    } else {
        targetRotation = 0;
    }
    // After mirroring, the old angle would tilt the wrong way, so the new one is set at once
    // instead of being turned to.
    if (flipped) {
        model_->SetLocalRotation(targetRotation);
        return;
    }
    float current = model_->localRotation();
    // DeltaAngle gives the shorter way round, so 350 to 10 turns by 20 degrees. The last partial
    // step lands on the target, which prevents swinging past it.
    float delta = Engine::Mathf::DeltaAngle(current, targetRotation);
    float step = kTurnSpeed * dt;
    model_->SetLocalRotation(std::fabs(delta) <= step ? targetRotation : current + (delta > 0 ? step : -step));
}

// Sad turns to Excited at the first fast movement and nothing here turns it back; an excited fish
// that slows down keeps its face and its fast animation.
void Fish::UpdateMood(Engine::Vec2 v) {
    if (mood_ == Mood::Jolvy) {
        animatorSpeed = 1;
        return;
    }
    if (mood_ != Mood::Sad && mood_ != Mood::Excited) return;
    if (std::fabs(v.x) > kFacingSpeed || std::fabs(v.y) > kFastFallSpeed) {
        animatorSpeed = 5;
        if (auto* game = GameController::Instance()) game->TryToResetSimulationTimer();
        // The sound plays only on the change from Sad, while the timer call above repeats in every
        // fast frame.
        if (mood_ == Mood::Sad) {
            SetMood(Mood::Excited);
            PlayItemSound(sfxExcited);
        }
    } else if (mood_ == Mood::Sad) {
        animatorSpeed = 0;
    }
}

}  // namespace Water::Items
