#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/physics/CollisionHandler2D.h"
#include "engine/resources/TypeRegistry.h"
#include "puzzle/items/Item.h"
#include "puzzle/items/PassiveShapes.h"

namespace Engine {
class AudioSource;
class BoxCollider2D;
class GameObject;
class SpriteRenderer;
}  // namespace Engine

namespace Water::Items {

// Base of the hot surfaces: every drop that touches one turns into a puff of steam, with a hiss at
// most every kHissSpacing seconds per surface. Every contact is reported first through onContact.
class HotItem : public Item, public Engine::CollisionHandler2D {
public:
    using OnContactEvent = Engine::Event<Engine::GameObject*>;
    static constexpr float kHissSpacing = 0.5f;  // seconds between two hisses of one surface

    float lastAudioPlayTime = -kHissSpacing;       // game seconds of the last hiss (or muted one)
    Engine::AudioSource* audioSource = nullptr;   // the hiss; none plays nothing
    OnContactEvent onContact;                     // the other object of every collision

    static void Describe(Engine::TypeBuilder& t);
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;
    // The reaction to one collision; the boards and shapes keep it.
    virtual void OnContact(const Engine::Collision2D& collision);
};

// A rectangular hot board sized by its record.
using HotBoardStatic = SizedPiece<HotItem, "HotBoardStatic">;

// Fixed hot shapes (ball, heart, triangle) drawn and shaped by their templates.
template <ItemName Name>
class HotShapeItem final : public HotItem {
public:
    static constexpr const char* kName = Name.value;
    const char* typeName() const override { return kName; }
};

using HotBallStatic1 = HotShapeItem<"HotBallStatic1">;
using HotLoveStatic1 = HotShapeItem<"HotLoveStatic1">;
using HotTriangleStatic1 = HotShapeItem<"HotTriangleStatic1">;

}  // namespace Water::Items
