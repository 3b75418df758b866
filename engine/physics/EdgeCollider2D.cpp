/*
 * Holds the chain's local points and turns them into one edge shape in the body's frame when
 * shapes are built.
 */
#include "engine/physics/EdgeCollider2D.h"

#include "engine/core/Log.h"

namespace Engine {

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
    points_ = std::move(points);
    ShapeChanged();
}

bool EdgeCollider2D::BuildShapes(const Affine2& toBody, std::vector<PhysicsShape>& out) const {
    if (points_.size() < 2) {
        Log::Error("The " + describe() + " needs at least two points; it is left out of the physics world.");
        return false;
    }
    PhysicsShape s;
    s.kind = PhysicsShape::Kind::Edges;
    // The offset is added before toBody, so it is measured in the collider's own axes.
    for (Vec2 p : points_) s.points.push_back(toBody.apply(offset() + p));
    out.push_back(std::move(s));
    return true;
}

}  // namespace Engine
