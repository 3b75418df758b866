/*
 * Turns the radius and offset into one circle in body space, using the magnitude of a negative
 * radius.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace Engine {

void CircleCollider2D::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

bool CircleCollider2D::BuildShapes(const Affine2& toBody, std::vector<PhysicsShape>& out) const {
    float r = std::fabs(radius_);
    if (!std::isfinite(r) || r < 1e-6f) {
        Log::Error("The " + describe() + " has a zero or non-finite radius; it is left out of the physics world.");
        return false;
    }
    // The lengths of the transformed axes are the scales. The larger one wins because the shape
    // must stay a circle: radius 0.5 under scales 2 and 3 gives 1.5.
    float sx = std::sqrt(toBody.a * toBody.a + toBody.b * toBody.b);
    float sy = std::sqrt(toBody.c * toBody.c + toBody.d * toBody.d);
    PhysicsShape s;
    s.kind = PhysicsShape::Kind::Circle;
    s.center = toBody.apply(offset());
    s.radius = r * std::max(sx, sy);
    out.push_back(std::move(s));
    return true;
}

}  // namespace Engine
