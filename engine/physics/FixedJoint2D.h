#pragma once
#include "engine/physics/Joint2D.h"

namespace Engine {

// Holds the body fixed to the connected body (or to the world point), position and angle alike.
class FixedJoint2D : public Joint2D {
public:
    const char* typeName() const override { return "FixedJoint2D"; }
    static void Describe(TypeBuilder& t);

    float frequency() const { return frequency_; }  // Hz of the spring; 0 (default) is rigid
    void SetFrequency(float hz);
    float dampingRatio() const { return dampingRatio_; }  // 0..1 (default 0)
    void SetDampingRatio(float ratio);

protected:
    PhysicsJoint* Create(PhysicsBody* own, PhysicsBody* other, Vec2 worldAnchor, Vec2 worldConnected) override;

private:
    float frequency_ = 0;
    float dampingRatio_ = 0;
};

}  // namespace Engine
