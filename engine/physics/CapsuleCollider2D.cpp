/*
 * Builds a capsule in body space from a box with a circle at each end, or from one circle when no
 * straight part is left. The setters store a value and then call ShapeChanged; BuildShapes works
 * from the stored values.
 */
#include "engine/physics/CapsuleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace Engine {

void CapsuleCollider2D::SetSize(Vec2 size) {
    size_ = size;
    ShapeChanged();
}

void CapsuleCollider2D::SetDirection(CapsuleDirection2D direction) {
    direction_ = direction;
    ShapeChanged();
}

bool CapsuleCollider2D::BuildShapes(const Affine2& toBody, std::vector<PhysicsShape>& out) const {
    Vec2 size{std::fabs(size_.x), std::fabs(size_.y)};
    if (!size.isFinite() || size.x < 1e-6f || size.y < 1e-6f) {
        Log::Error("The " + describe() + " has a zero or non-finite size; it is left out of the physics world.");
        return false;
    }
    // Work in the scaled, turned frame of the collider; the caps stay round under uneven scale.
    Vec2 axisX{toBody.a, toBody.b}, axisY{toBody.c, toBody.d};
    float sx = axisX.length(), sy = axisY.length();
    Vec2 ux = axisX / sx;
    // Built from ux rather than axisY, so any skew is dropped and the box keeps right angles. A
    // negative determinant means a mirrored transform, which flips the axis.
    Vec2 uy = Vec2::Perpendicular(ux) * (toBody.a * toBody.d - toBody.b * toBody.c < 0 ? -1.0f : 1.0f);
    bool vertical = direction_ == CapsuleDirection2D::Vertical;
    float length = vertical ? size.y * sy : size.x * sx;
    float thickness = vertical ? size.x * sx : size.y * sy;
    Vec2 along = vertical ? uy : ux;
    Vec2 across = Vec2::Perpendicular(along);
    Vec2 center = toBody.apply(offset());
    float r = thickness * 0.5f;
    // Half the straight part. The default 0.5 by 1 at scale 1 gives r = 0.25 and half = 0.25, so
    // the tips lie 0.5 from the centre. A vertical 2 by 1 would give -0.5 and is clamped to 0.
    float half = std::max(length * 0.5f - r, 0.0f);

    if (half < 1e-5f) {
        out.push_back({PhysicsShape::Kind::Circle, center, r, {}});
        return true;
    }
    PhysicsShape box;
    box.kind = PhysicsShape::Kind::Polygon;
    box.points = {center - along * half - across * r, center + along * half - across * r,
                  center + along * half + across * r, center - along * half + across * r};
    out.push_back(std::move(box));
    out.push_back({PhysicsShape::Kind::Circle, center + along * half, r, {}});
    out.push_back({PhysicsShape::Kind::Circle, center - along * half, r, {}});
    return true;
}

}  // namespace Engine
