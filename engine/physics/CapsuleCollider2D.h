#pragma once
#include "engine/physics/Collider2D.h"

namespace Engine {

enum class CapsuleDirection2D { Vertical, Horizontal };

// A capsule of `size` (the whole extent, caps included) made of a box and two circles.
// A capsule whose length is not above its width is a circle.
class CapsuleCollider2D : public Collider2D {
public:
    const char* typeName() const override { return "CapsuleCollider2D"; }
    static void Describe(TypeBuilder& t);

    Vec2 size() const { return size_; }  // local units (default 0.5, 1); zero or non-finite is rejected
    void SetSize(Vec2 size);
    CapsuleDirection2D direction() const { return direction_; }  // the long axis (default Vertical)
    void SetDirection(CapsuleDirection2D direction);

    bool BuildShapes(const Affine2& toBody, std::vector<PhysicsShape>& out) const override;

private:
    Vec2 size_{0.5f, 1};
    CapsuleDirection2D direction_ = CapsuleDirection2D::Vertical;
};

}  // namespace Engine
