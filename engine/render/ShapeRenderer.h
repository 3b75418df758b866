#pragma once
#include <vector>

#include "engine/render/Renderer.h"

namespace Engine {

enum class ShapeKind { Circle, Box, Polygon };

// A filled circle, box or polygon in the object's local space, with an optional outline.
class ShapeRenderer : public Renderer {
public:
    ShapeKind shape = ShapeKind::Box;
    float radius = 0.5f;                   // Circle: local units
    Vec2 size{1, 1};                       // Box: local units, centred on the pivot
    std::vector<Vec2> points;              // Polygon: local units, either winding
    Color fillColor = Color::White();      // alpha 0 leaves only the outline
    Color outlineColor = Color::Black();
    float outlineWidth = 0;                // world units; 0 = no outline
    int segments = 0;                      // Circle: 0 picks a count from the size on screen

    void Draw(RenderContext& context) override;
    Rect bounds() const override;
    // The outline in world space (a circle as a polygon of the given count).
    std::vector<Vec2> WorldOutline(int circleSegments) const;

    static void Describe(TypeBuilder& t);
};

}  // namespace Engine
