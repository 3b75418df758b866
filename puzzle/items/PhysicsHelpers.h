#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/CollisionHandler2D.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine {
class Rigidbody2D;
}

namespace Water::Items {

// On the flip-mode glass: reports when it meets something hot, and every step it stays on it.
class FlipGlass : public Engine::Component, public Engine::CollisionHandler2D {
public:
    Engine::Event<> onCollided;  // a collision with a hot surface began
    Engine::Event<> onStick;     // a physics step in which such a contact lasted

    const char* typeName() const override { return "FlipGlass"; }
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
    void OnCollisionStay2D(const Engine::Collision2D& collision) override;
};

// Returns a pooled effect to its pool `duration` seconds after it became active.
class ParticleTimer : public Engine::Component {
public:
    float duration = 1;         // seconds, set in the template
    float currentDuration = 0;  // seconds left

    const char* typeName() const override { return "ParticleTimer"; }
    static void Describe(Engine::TypeBuilder& t);
    void OnEnable() override { currentDuration = duration; }
    void Update() override;
};

// Lets the player tap the object away: a press on its collider (the first one found at the point)
// raises onRemoved and destroys the object.
class RemoveOnTouch : public Engine::Component {
public:
    Engine::Event<> onRemoved;

    const char* typeName() const override { return "RemoveOnTouch"; }
    void Update() override;
    void OnDestroy() override { onRemoved.RemoveAllListeners(); }
};

// Stops a body that fell out of the level (below kFloor): the body stops simulating, the stopper
// disables itself, onDisabled is raised once, then the object is destroyed or pooled as set.
class Rigidbody2DStopper : public Engine::Component {
public:
    static constexpr float kFloor = -9;  // world y below which a body counts as fallen out

    Engine::Rigidbody2D* rb = nullptr;  // the object's own body, taken when it becomes active
    bool destroyOnDisabled = false;     // destroy the object once stopped
    bool unSpawnOnDisabled = false;     // else return it to its pool once stopped
    Engine::Event<> onDisabled;

    const char* typeName() const override { return "Rigidbody2DStopper"; }
    static void Describe(Engine::TypeBuilder& t);
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override { onDisabled.RemoveAllListeners(); }
};

}  // namespace Water::Items
