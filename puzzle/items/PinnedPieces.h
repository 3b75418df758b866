#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/resources/TypeRegistry.h"
#include "puzzle/items/Item.h"
#include "puzzle/items/PassiveShapes.h"

namespace Engine {
class BoxCollider2D;
class FixedJoint2D;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace Engine

namespace Water::Items {

// A board held at its pin point by a joint. The object stands at the pin; the picture (and the box
// that travels with it) hangs at -pivot from it.
class PinBoard1 : public Item {
public:
    struct Data {
        float mass = 1;            // body mass; above 0
        Engine::Vec2 size{1, 0.3f};  // picture and box size, world units; each side above 0
        Engine::Vec2 pivot;        // pin point relative to the board's centre, world units
        bool operator==(const Data&) const = default;
    };
    Data data;
    Engine::SpriteRenderer* spriteRenderer = nullptr;  // on the child that carries the picture
    Engine::FixedJoint2D* fixedJoint = nullptr;        // holds the body to the world
    Engine::Rigidbody2D* rb = nullptr;
    Engine::BoxCollider2D* boxCollider = nullptr;

    const char* typeName() const override { return "PinBoard1"; }
    static void Describe(Engine::TypeBuilder& t);
    void Deserialize(const std::string& text) override;
    std::string Serialize() const override;
    void Start() override { OnDataUpdatedInEditor(); }
    // Acts only when picture, joint, body and box are all set.
    void OnDataUpdatedInEditor() override;
    // Editor reset: takes picture, joint and box from the own object, a 0 x 0 board of mass 1 pinned
    // at its centre, then the activation step.
    void ResetInEditor();
};

// Base of the pinned shapes: a joint on the object, the picture and the body on its first child.
class PinShapeBase : public Item {
public:
    struct Data {
        float mass = 1;      // body mass; above 0
        Engine::Vec2 pivot;  // pin point relative to the shape's centre, world units
        bool operator==(const Data&) const = default;
    };
    Data data;
    Engine::SpriteRenderer* spriteRenderer = nullptr;
    Engine::FixedJoint2D* fixedJoint = nullptr;
    Engine::Rigidbody2D* rb = nullptr;

    static void Describe(Engine::TypeBuilder& t);
    void Deserialize(const std::string& text) override;
    std::string Serialize() const override;
    void Start() override { OnDataUpdatedInEditor(); }
    // Acts only when picture, joint and body are set.
    void OnDataUpdatedInEditor() override;
    // Editor reset: the joint from the own object; picture and body from the first child when there
    // is one (otherwise the references stay); mass 1 pinned at the centre; then the activation step.
    void ResetInEditor();
};

template <ItemName Name>
class PinShapeItem final : public PinShapeBase {
public:
    static constexpr const char* kName = Name.value;
    const char* typeName() const override { return kName; }
};

using PinShape1 = PinShapeItem<"PinShape1">;
using PinShape2 = PinShapeItem<"PinShape2">;
using PinShape3 = PinShapeItem<"PinShape3">;
using PinShape4 = PinShapeItem<"PinShape4">;
using PinShape5 = PinShapeItem<"PinShape5">;
using PinShape6 = PinShapeItem<"PinShape6">;
using PinShape7 = PinShapeItem<"PinShape7">;

}  // namespace Water::Items
