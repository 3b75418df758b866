/*
 * Turns the rectangle into one four-point polygon in body space; each setter stores its value
 * before reporting it through ShapeChanged.
 */
#include "engine/physics/BoxCollider2D.h"

#include <cmath>

#include "engine/core/Log.h"

namespace Engine {

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    ShapeChanged();
}

void BoxCollider2D::SetAngle(float degrees) {
    // A non-finite angle leaves the old one in place, as BuildShapes checks only the size.
    if (!std::isfinite(degrees)) return;
    angle_ = degrees;
    ShapeChanged();
}

bool BoxCollider2D::BuildShapes(const Affine2& toBody, std::vector<PhysicsShape>& out) const {
    Vec2 half{std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f};
    if (!half.isFinite() || half.x < 1e-6f || half.y < 1e-6f) {
        Log::Error("The " + describe() + " has a zero or non-finite size; it is left out of the physics world.");
        return false;
    }
    PhysicsShape s;
    s.kind = PhysicsShape::Kind::Polygon;
    // Each corner is turned about the rectangle's own centre before the offset is added, so the
    // angle does not move the centre.
    for (Vec2 corner : {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{half.x, half.y}, Vec2{-half.x, half.y}})
        s.points.push_back(toBody.apply(offset() + Vec2::Rotate(corner, angle_)));
    out.push_back(std::move(s));
    return true;
}

}  // namespace Engine
