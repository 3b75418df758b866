#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine {
class SpriteRenderer;
}

namespace Water::Items {

// A text standing in the level (not on the interface canvas): laid out with the interface fonts,
// rasterised once per change and drawn by the object's sprite renderer, centred on the object.
class WorldText : public Engine::Component {
public:
    static constexpr float kPixelsPerUnit = 200;  // raster resolution, texture pixels per world unit

    float fontSize = 0.4f;                            // line height, world units
    Engine::Color color{0.169f, 0.188f, 0.239f, 1};   // ink colour (the level's dark ink)
    float maxWidth = 0;                               // wrapping width, world units; 0 never wraps
    bool bold = true;

    const char* typeName() const override { return "WorldText"; }
    static void Describe(Engine::TypeBuilder& t);

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    // Size of the drawn text in world units (0 x 0 for an empty text).
    Engine::Vec2 size() const { return size_; }

    void Awake() override;

private:
    void Rebuild();
    std::string text_;
    Engine::Vec2 size_;
    Engine::SpriteRenderer* renderer_ = nullptr;
    bool awake_ = false;
};

}  // namespace Water::Items
