/*
 * Stores a list of points and strokes it: the points are brought to world space, each gets a width
 * and a colour by its share of the length, and LineGeometry makes the triangles. Draw rebuilds
 * them on each call, so changed points or settings need no dirty flag. The result is drawn without
 * a texture, its colour coming from the vertices alone.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Engine {

void LineRenderer::SetPositionCount(int count) {
    count = std::max(0, count);
    // A copy, since resize may move the storage that back() refers to.
    Vec2 fill = positions_.empty() ? Vec2{} : positions_.back();
    positions_.resize(static_cast<size_t>(count), fill);
}

// An index out of range gives the origin, without the log entry that SetPosition writes.
Vec2 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vec2 position) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("A line point " + std::to_string(index) + " was set on a line of " + std::to_string(positionCount()) + " points.");
        return;
    }
    positions_[static_cast<size_t>(index)] = position;
}

void LineRenderer::SetPositions(std::vector<Vec2> positions) { positions_ = std::move(positions); }

void LineRenderer::BuildGeometry(std::vector<Vertex>& vertices, std::vector<int>& indices) const {
    vertices.clear();
    indices.clear();
    if (positions_.empty()) return;
    const Affine2 m = useWorldSpace ? Affine2{} : transform()->localToWorld();
    std::vector<LinePoint> pts(positions_.size());
    float total = 0;
    for (size_t i = 0; i < positions_.size(); ++i) {
        pts[i].position = m.apply(positions_[i]);
        if (i > 0) total += Vec2::Distance(pts[i].position, pts[i - 1].position);
    }
    // Width and colour follow the fraction of the length, so uneven point spacing does not show.
    float closing = loop && pts.size() > 2 ? Vec2::Distance(pts.back().position, pts.front().position) : 0.0f;
    // In a loop the closing segment counts too: a unit square has length 4, so its last point gets
    // t = 0.75 and the closing side runs back to the values at t = 0.
    float length = total + closing, along = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        if (i > 0) along += Vec2::Distance(pts[i].position, pts[i - 1].position);
        // When the points all coincide, t follows the index instead, which avoids a division by
        // zero.
        float t = length > 1e-9f ? along / length : (pts.size() > 1 ? static_cast<float>(i) / static_cast<float>(pts.size() - 1) : 0.0f);
        pts[i].width = Mathf::Lerp(startWidth, endWidth, t) * widthMultiplier;
        pts[i].color = gradient_.Evaluate(t);
    }
    LineStyle style;
    style.cornerVertices = std::clamp(numCornerVertices, 0, 90);
    style.capVertices = std::clamp(numCapVertices, 0, 90);
    style.loop = loop;
    LineGeometry::Build(pts, style, vertices, indices);
}

void LineRenderer::Draw(RenderContext& context) {
    BuildGeometry(vertices_, indices_);
    context.DrawGeometry(nullptr, vertices_, indices_);
}

Rect LineRenderer::bounds() const {
    if (positions_.empty()) return {};
    const Affine2 m = useWorldSpace ? Affine2{} : transform()->localToWorld();
    Vec2 lo = m.apply(positions_[0]), hi = lo;
    for (Vec2 p : positions_) {
        Vec2 w = m.apply(p);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    // Twice the full width is four half widths, matching the default miterLimit that BuildGeometry
    // leaves in place: a width of 0.1 pads by 0.2.
    float pad = std::max(std::fabs(startWidth), std::fabs(endWidth)) * std::fabs(widthMultiplier) * 2.0f;  // mitres reach past half a width
    return {lo.x - pad, lo.y - pad, hi.x - lo.x + 2 * pad, hi.y - lo.y + 2 * pad};
}

void LineRenderer::Describe(TypeBuilder& t) {
    Renderer::Describe(t);
    t.Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("widthMultiplier", &LineRenderer::widthMultiplier)
        .Field("numCornerVertices", &LineRenderer::numCornerVertices)
        .Field("numCapVertices", &LineRenderer::numCapVertices)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("loop", &LineRenderer::loop)
        .Field("positions", &LineRenderer::positions_)
        .Field("colorGradient", &LineRenderer::gradient_);
}

}  // namespace Engine
