#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics/CollisionHandler2D.h"
#include "engine/resources/TypeRegistry.h"
#include "puzzle/items/Item.h"
#include "puzzle/items/PassiveShapes.h"

namespace Engine {
class BoxCollider2D;
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace Engine

namespace Water::Items {

// Base of the cold surfaces: every active drop that touches one becomes a piece of ice, and ice
// pieces freeze further drops, so ice grows. Every contact is reported first through onContact.
class FreezeItem : public Item, public Engine::CollisionHandler2D {
public:
    using OnContactEvent = Engine::Event<Engine::GameObject*>;

    OnContactEvent onContact;  // the other object of every collision

    // The object all ice pieces live under ("Ice Container"), made by the first cold surface; null
    // when none exists (for example after its scene was unloaded).
    static Engine::Transform* IceContainer();
    // Makes the container when there is none.
    static Engine::Transform* EnsureIceContainer();
    // Returns every ice piece to its pool (the level is being cleared).
    static void ClearIces();

    static void Describe(Engine::TypeBuilder& t);
    void Awake() override;
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
    virtual void OnContact(const Engine::Collision2D& collision);

private:
    static inline Engine::WeakRef<Engine::GameObject> iceContainer_;
};

// A rectangular cold board sized by its record.
using FreezeBoardStatic = SizedPiece<FreezeItem, "FreezeBoardStatic">;

}  // namespace Water::Items
