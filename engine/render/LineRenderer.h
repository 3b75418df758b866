#pragma once
#include <vector>

#include "engine/render/Gradient.h"
#include "engine/render/LineGeometry.h"
#include "engine/render/Renderer.h"

namespace Engine {

// A stroked polyline: width from startWidth to endWidth along its length, colour from a gradient
// along its length, optional round joins and ends.
class LineRenderer : public Renderer {
public:
    float startWidth = 0.1f;       // world units, at the first point
    float endWidth = 0.1f;         // world units, at the last point
    float widthMultiplier = 1.0f;  // scales both widths
    int numCornerVertices = 0;     // vertices on each round join; 0 = mitred
    int numCapVertices = 0;        // vertices on each round end; 0 = flat
    bool useWorldSpace = true;     // points in world space; otherwise in the object's local space (widths stay world units)
    bool loop = false;             // joins the last point back to the first

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Grows with copies of the last point (or the origin), or cuts from the end.
    void SetPositionCount(int count);
    Vec2 GetPosition(int index) const;
    // Out-of-range indices are logged and ignored.
    void SetPosition(int index, Vec2 position);
    void SetPositions(std::vector<Vec2> positions);
    const std::vector<Vec2>& positions() const { return positions_; }

    const Gradient& colorGradient() const { return gradient_; }
    void SetColorGradient(const Gradient& gradient) { gradient_ = gradient; }
    // A two-key gradient from start to end (alpha included).
    void SetColors(Color start, Color end) { gradient_ = Gradient::TwoColor(start, end); }
    Color startColor() const { return gradient_.Evaluate(0); }
    Color endColor() const { return gradient_.Evaluate(1); }

    void Draw(RenderContext& context) override;
    Rect bounds() const override;
    // The triangles Draw issues, in world space.
    void BuildGeometry(std::vector<Vertex>& vertices, std::vector<int>& indices) const;

    static void Describe(TypeBuilder& t);

private:
    std::vector<Vec2> positions_;
    Gradient gradient_;
    mutable std::vector<Vertex> vertices_;
    mutable std::vector<int> indices_;
};

}  // namespace Engine
