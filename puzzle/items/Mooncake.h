#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics/CollisionHandler2D.h"
#include "engine/resources/TypeRegistry.h"
#include "puzzle/items/Item.h"

namespace Engine {
class Collider2D;
class GameObject;
class Rigidbody2D;
}  // namespace Engine

namespace Water::Items {

class Glass;
class WorldText;

// A cake of the mooncake levels: it falls until it touches a glass, which eats it: the cake glides
// into the glass's mouth and shrinks away. Falling out of the level, it is lost.
class Mooncake : public Item, public Engine::CollisionHandler2D {
public:
    enum class State { Idle = 0, Eaten = 1, Fallen = 2 };
    static constexpr const char* kGlassName = "Glass";  // name of the glass collider's object
    static constexpr float kGlide = 0.09f;             // share of the way to the mouth moved per frame
    static constexpr float kEatenScale = 0.05f;        // scale factor below which the cake is eaten
    static constexpr float kFallenY = -8;              // world y below which the cake is lost

    Engine::Rigidbody2D* rb = nullptr;       // its body (template; own one when unset)
    Engine::Collider2D* collider = nullptr;  // its collider (template; own one when unset)
    float startDistance = 0;                 // distance to the mouth when eating began, world units
    State state = State::Idle;

    const char* typeName() const override { return "Mooncake"; }
    static void Describe(Engine::TypeBuilder& t);

    Glass* glass() const { return glass_.get(); }

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;

private:
    void Touch(Engine::GameObject* other);
    Engine::Vec2 Mouth() const;

    Engine::WeakRef<Glass> glass_;
    Engine::Vec2 startScale_{1, 1};
};

// The caption of the first mooncake level; it goes away at the player's first stroke.
class TutorialMooncake1 : public Item {
public:
    static constexpr const char* kTextId = "mooncake2019_tutorial";
    WorldText* text = nullptr;  // the caption (template; own one when unset)

    const char* typeName() const override { return "TutorialMooncake1"; }
    static void Describe(Engine::TypeBuilder& t);

    void Start() override;
    void OnDestroy() override;

private:
    void OnDrawBegin();
    Engine::Event<>::ListenerId listener_ = 0;
    bool listening_ = false;
};

}  // namespace Water::Items
