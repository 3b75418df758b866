#pragma once
#include <span>
#include <vector>

#include "engine/render/RenderContext.h"

namespace Engine {

// One point of a stroked line: where, how wide (full width, in the same units) and what colour.
struct LinePoint {
    Vec2 position;
    float width = 0.1f;
    Color color = Color::White();
};

struct LineStyle {
    int cornerVertices = 0;  // vertices added on each round join; 0 = mitred (bevelled past miterLimit)
    int capVertices = 0;     // vertices added on each round end; 0 = flat ends
    bool loop = false;       // joins the last point back to the first
    float miterLimit = 4;    // longest mitre, in half widths
};

// Turns a polyline into triangles. The two sides of a bend share one inner vertex, so a
// translucent line does not darken at its joins.
class LineGeometry {
public:
    // Appends to vertices and indices (indices refer to the whole vertex list).
    static void Build(std::span<const LinePoint> points, const LineStyle& style, std::vector<Vertex>& vertices,
                      std::vector<int>& indices);
};

// Ear clipping for simple polygons of either winding; appends triangle indices (offset added).
void TriangulatePolygon(std::span<const Vec2> points, std::vector<int>& indices, int offset = 0);

}  // namespace Engine
