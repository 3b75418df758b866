#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/resources/TypeRegistry.h"
#include "puzzle/items/Item.h"

namespace Engine {
class BoxCollider2D;
class SpriteRenderer;
class SurfaceEffector2D;
}  // namespace Engine

namespace Water::Items {

class BeltRenderer;
struct BeltMaterial;

// A fixed block whose top is a moving belt: the effector drives what rests on it at `speed` and the
// tread scrolls to match.
class ConveyorStatic : public Item {
public:
    static constexpr float kBeltHeight = 0.165f;     // world units
    static constexpr float kOutlineHeight = 0.169f;  // world units
    static constexpr float kRepeatLength = 0.255f;   // world units of belt per tread repeat

    struct Data {
        Engine::Vec2 size{3, 1};  // block width and height, world units; each side above 0
        float speed = 0;          // belt speed, units per second; positive moves the top to the right
        bool operator==(const Data&) const = default;
    };
    Data data;
    std::shared_ptr<BeltMaterial> beltMaterial;          // the belt's own copy, made while the game runs
    Engine::Vec2 offset;                                 // tread offset in repeats, x in 0..1
    Engine::SpriteRenderer* spriteRenderer = nullptr;    // the block, sliced
    Engine::BoxCollider2D* boxCollider = nullptr;        // the block below the belt
    Engine::SurfaceEffector2D* effector = nullptr;       // on the box
    BeltRenderer* beltMeshRenderer = nullptr;            // the belt strip
    Engine::SpriteRenderer* outlineSpriteRenderer = nullptr;  // the belt's outline, sliced

    const char* typeName() const override { return "ConveyorStatic"; }
    static void Describe(Engine::TypeBuilder& t);
    void Deserialize(const std::string& text) override;
    std::string Serialize() const override;
    void Start() override { Layout(); }
    void OnDataUpdatedInEditor() override { Layout(); }
    void Update() override;
    void OnDestroy() override;

private:
    void Layout();
};

}  // namespace Water::Items
