#pragma once
#include "engine/physics/Collider2D.h"

namespace Engine {

// A rectangle of `size` centred on `offset`, turned by `angle` degrees in the object's frame.
class BoxCollider2D : public Collider2D {
public:
    const char* typeName() const override { return "BoxCollider2D"; }
    static void Describe(TypeBuilder& t);

    Vec2 size() const { return size_; }  // local units (default 1, 1); a zero or non-finite side is rejected
    void SetSize(Vec2 size);
    float angle() const { return angle_; }  // degrees (default 0)
    void SetAngle(float degrees);

    bool BuildShapes(const Affine2& toBody, std::vector<PhysicsShape>& out) const override;

private:
    Vec2 size_{1, 1};
    float angle_ = 0;
};

}  // namespace Engine
