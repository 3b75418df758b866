/*
 * Welds two bodies together, rigidly or with an angular spring; the setters store a value and
 * rebuild the joint, because the spring terms are worked out only in Create.
 */
#include "engine/physics/FixedJoint2D.h"

#include <cmath>

#include "engine/physics/internal/WorldState.h"

namespace Engine {

void FixedJoint2D::SetFrequency(float hz) {
    if (!std::isfinite(hz) || hz < 0) return;
    frequency_ = hz;
    Recreate();
}

void FixedJoint2D::SetDampingRatio(float ratio) {
    if (!std::isfinite(ratio) || ratio < 0) return;
    dampingRatio_ = ratio;
    Recreate();
}

PhysicsJoint* FixedJoint2D::Create(PhysicsBody* own, PhysicsBody* other, Vec2 worldAnchor, Vec2 worldConnected) {
    b2Body* a = ToB2(other);
    b2Body* b = ToB2(own);
    b2WeldJointDef def;
    FillJointDef(def, a, b, worldAnchor, worldConnected, enableCollision());
    // At frequency 0 the def's zero stiffness stays, which Box2D takes as rigid.
    if (frequency_ > 0) b2AngularStiffness(def.stiffness, def.damping, frequency_, dampingRatio_, a, b);
    return FromB2(a->GetWorld()->CreateJoint(&def));
}

}  // namespace Engine
