#pragma once
#include "engine/physics/Collider2D.h"

namespace Engine {

// A circle of `radius` around `offset`; its radius grows with the larger of the two scale axes.
class CircleCollider2D : public Collider2D {
public:
    const char* typeName() const override { return "CircleCollider2D"; }
    static void Describe(TypeBuilder& t);

    float radius() const { return radius_; }  // local units (default 0.5); zero or non-finite is rejected
    void SetRadius(float radius);

    bool BuildShapes(const Affine2& toBody, std::vector<PhysicsShape>& out) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace Engine
