#pragma once
#include "engine/physics/Collider2D.h"

namespace Engine {

// An open chain of two-sided segments through local points. It encloses nothing, so point and
// overlap tests that need an inside never find it.
class EdgeCollider2D : public Collider2D {
public:
    const char* typeName() const override { return "EdgeCollider2D"; }
    static void Describe(TypeBuilder& t);

    const std::vector<Vec2>& points() const { return points_; }  // default (-0.5, 0), (0.5, 0)
    void SetPoints(std::vector<Vec2> points);

    bool BuildShapes(const Affine2& toBody, std::vector<PhysicsShape>& out) const override;

private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace Engine
