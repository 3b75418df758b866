#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/resources/TypeRegistry.h"

namespace Water::Items {

// What the belt strip draws with: a repeating tread whose scale and offset move like a texture's.
struct BeltMaterial {
    Engine::Vec2 textureScale{1, 1};   // tread repeats across the strip (x) and up it (y)
    Engine::Vec2 textureOffset;        // tread shift in repeats; x wraps in 0..1
    Engine::Color beltColor{0.17f, 0.19f, 0.24f, 1};   // the strip
    Engine::Color treadColor{0.44f, 0.48f, 0.57f, 1};  // the cleats
    float treadWidth = 0.45f;          // share of one repeat a cleat covers (0..1)
};

// Draws a conveyor's belt strip: a unit square in the object's local space (the object's scale gives
// its size) covered by the material's scrolling tread.
class BeltRenderer : public Engine::Renderer {
public:
    std::shared_ptr<BeltMaterial> material = std::make_shared<BeltMaterial>();  // shared until copied

    const char* typeName() const override { return "BeltRenderer"; }
    static void Describe(Engine::TypeBuilder& t);
    void Draw(Engine::RenderContext& context) override;
    Engine::Rect bounds() const override;
};

}  // namespace Water::Items
