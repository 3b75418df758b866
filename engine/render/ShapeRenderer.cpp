/*
 * Turns a circle, box or polygon into a world-space outline, which serves both drawing and
 * culling. Draw() picks the circle's detail from its size on screen, while bounds() has no context
 * to ask and uses a fixed 16 segments with padding. The outline is rebuilt on each call, so
 * changes to the public fields need no notice.
 */
#include "engine/render/ShapeRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace Engine {

std::vector<Vec2> ShapeRenderer::WorldOutline(int circleSegments) const {
    const Affine2& m = transform()->localToWorld();
    std::vector<Vec2> out;
    switch (shape) {
        case ShapeKind::Circle: {
            int n = std::max(3, circleSegments);
            out.reserve(static_cast<size_t>(n));
            for (int k = 0; k < n; ++k) {
                float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(n);
                // The transform is applied to each point, so unequal scaling turns the circle into
                // an ellipse. The first point is not repeated at the end.
                out.push_back(m.apply(Vec2{std::cos(a), std::sin(a)} * radius));
            }
            break;
        }
        case ShapeKind::Box: {
            Vec2 h = size * 0.5f;
            // The corners run around the edge; another order would make the outline cross itself.
            out = {m.apply({-h.x, -h.y}), m.apply({h.x, -h.y}), m.apply({h.x, h.y}), m.apply({-h.x, h.y})};
            break;
        }
        case ShapeKind::Polygon:
            out.reserve(points.size());
            for (Vec2 p : points) out.push_back(m.apply(p));
            break;
    }
    return out;
}

void ShapeRenderer::Draw(RenderContext& context) {
    int n = segments;
    // For a circle, a count of 2 or less means the detail is chosen here; other shapes ignore the
    // count.
    if (shape == ShapeKind::Circle && n <= 2) {
        Vec2 s = transform()->lossyScale();
        float px = radius * std::max(std::fabs(s.x), std::fabs(s.y)) * context.pixelsPerUnit();
        // Aims at about 3 pixels of arc per segment: a radius of 30 pixels gives 62.8, rounded up
        // to 63. A radius of 5 is raised from 11 to 12, and one of 100 is cut from 210 to 128.
        n = std::clamp(static_cast<int>(std::ceil(2 * kPi * px / 3.0f)), 12, 128);
    }
    std::vector<Vec2> outline = WorldOutline(n);
    if (outline.size() < 3) return;
    if (fillColor.a > 0) context.FillPolygon(outline, fillColor);
    if (outlineWidth > 0 && outlineColor.a > 0) context.DrawPolyline(outline, outlineWidth, outlineColor, true);
}

Rect ShapeRenderer::bounds() const {
    std::vector<Vec2> outline = WorldOutline(16);
    // A polygon without points gets an empty box, which RenderCamera skips.
    if (outline.empty()) return {};
    Vec2 lo = outline[0], hi = lo;
    for (Vec2 p : outline) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // A 16-gon sits inside its circle; pad by the gap and the outline's mitres.
    float pad = outlineWidth * 2 + (shape == ShapeKind::Circle ? radius * 0.03f * std::fabs(transform()->lossyScale().x) + 1e-4f : 0.0f);
    return {lo.x - pad, lo.y - pad, hi.x - lo.x + 2 * pad, hi.y - lo.y + 2 * pad};
}

void ShapeRenderer::Describe(TypeBuilder& t) {
    // Adds the sorting properties shared by all renderers.
    Renderer::Describe(t);
    t.Custom<ShapeRenderer>("shape",
                            [](ShapeRenderer& r, const Json& j, FieldContext&) {
                                // The names are case-sensitive, and an unknown one throws before
                                // the shape is changed.
                                std::string s = j.get<std::string>();
                                if (s == "Circle") r.shape = ShapeKind::Circle;
                                else if (s == "Box") r.shape = ShapeKind::Box;
                                else if (s == "Polygon") r.shape = ShapeKind::Polygon;
                                else throw std::invalid_argument("shape is Circle, Box or Polygon, not " + s);
                            })
        .Field("radius", &ShapeRenderer::radius)
        .Field("size", &ShapeRenderer::size)
        .Field("points", &ShapeRenderer::points)
        .Field("fillColor", &ShapeRenderer::fillColor)
        .Field("outlineColor", &ShapeRenderer::outlineColor)
        .Field("outlineWidth", &ShapeRenderer::outlineWidth)
        .Field("segments", &ShapeRenderer::segments);
}

}  // namespace Engine
