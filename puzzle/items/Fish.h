#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Math.h"
#include "engine/resources/TypeRegistry.h"
#include "puzzle/items/Item.h"

namespace Engine {
class CircleCollider2D;
class GameObject;
class Rigidbody2D;
class Transform;
}  // namespace Engine

namespace Water::Items {

// A fish of the bonus levels: it lies still until water reaches it, then floats with the nearby drops
// and wins once at least 5 drops stayed around it for a second. While it moves fast it keeps the
// simulation clock from running out.
class Fish : public Item {
public:
    enum class StateType { Normal = 0, Lose = 1, Win = 2 };
    enum class Mood { Sad = 0, Jolvy = 1, Excited = 2, Lose = 3 };

    static constexpr float kQueryRadius = 0.5f;   // world units around the fish searched for drops
    static constexpr int kMaxQuery = 64;          // drops looked at per step
    static constexpr int kDropsToWin = 5;         // drops that must stay around the fish
    static constexpr float kSecondsToWin = 1.0f;  // how long they must stay

    float waterSpeedMult = 0.8f;             // share of the water's velocity the fish takes on
    Engine::GameObject* faceSad = nullptr;      // face pictures (template)
    Engine::GameObject* faceJolvy = nullptr;
    Engine::GameObject* faceExcited = nullptr;
    Engine::GameObject* body = nullptr;         // normal body picture (template)
    Engine::GameObject* burnt = nullptr;        // burnt body picture, shown in the Lose mood (template)
    Engine::GameObject* particle = nullptr;     // particles shown on winning (template)
    Engine::Transform* tail = nullptr;          // swings while swimming (template; optional)
    Engine::AudioClipRef sfxExcited, sfxJolvy;  // excited and joyful sounds

    float jolvyTimer = 0;      // seconds spent among enough water
    float floatTimer = 0;      // phase of the bobbing, seconds
    float targetRotation = 0;  // degrees the picture turns toward
    float animatorSpeed = 0;   // swimming animation speed (0 still, 1 calm, 5 fast)

    const char* typeName() const override { return "Fish"; }
    static void Describe(Engine::TypeBuilder& t);

    StateType State() const { return state_; }
    void SetState(StateType state) { state_ = state; }
    int Placement() const { return placement_; }
    void SetPlacement(int placement) { placement_ = placement; }
    Mood mood() const { return mood_; }
    void SetMood(Mood mood);

    Engine::Rigidbody2D* rb() const { return rb_; }
    Engine::Transform* model() const { return model_; }
    // The water velocity and centre seen from `at` for drops at `positions` moving at `velocities`:
    // velocity = sum of velocities / sum of distances; centre = mean position (`at` without drops).
    static void MeasureWater(Engine::Vec2 at, const std::vector<Engine::Vec2>& positions,
                             const std::vector<Engine::Vec2>& velocities, Engine::Vec2& waterVelocity,
                             Engine::Vec2& waterCenter);
    // The velocity the fish steers toward.
    Engine::Vec2 DesiredVelocity(Engine::Vec2 waterVelocity, Engine::Vec2 waterCenter) const;

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void StepNormal();
    void TurnModel(Engine::Vec2 velocity);
    void UpdateMood(Engine::Vec2 velocity);

    Engine::Rigidbody2D* rb_ = nullptr;
    Engine::Transform* model_ = nullptr;
    Engine::CircleCollider2D* circleCollider_ = nullptr;
    StateType state_ = StateType::Normal;
    Mood mood_ = Mood::Sad;
    int placement_ = 0;
    float tailPhase_ = 0;
    std::uint32_t waterMask_ = 0;
};

}  // namespace Water::Items
