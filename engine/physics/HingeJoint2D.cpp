/*
 * Drives a Box2D revolute joint from settings kept in degrees. A setter stores its value first and
 * passes it on only if a joint exists, while Create copies the stored values into a new joint.
 * Settings made before the joint exists, or between two joints, are therefore kept.
 */
#include "engine/physics/HingeJoint2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/internal/WorldState.h"

namespace Engine {
namespace {
// The cast holds because joint_ comes from Create below, which makes only revolute joints.
b2RevoluteJoint* revolute(PhysicsJoint* j) { return j ? static_cast<b2RevoluteJoint*>(ToB2(j)) : nullptr; }
}  // namespace

void HingeJoint2D::SetUseMotor(bool on) {
    useMotor_ = on;
    if (auto* j = revolute(joint_)) j->EnableMotor(on);
}

void HingeJoint2D::SetMotorSpeed(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond)) return;
    motorSpeed_ = degreesPerSecond;
    if (auto* j = revolute(joint_)) j->SetMotorSpeed(degreesPerSecond * kDegToRad);
}

void HingeJoint2D::SetMaxMotorTorque(float torque) {
    if (!std::isfinite(torque) || torque < 0) return;
    maxMotorTorque_ = torque;
    if (auto* j = revolute(joint_)) j->SetMaxMotorTorque(torque);
}

void HingeJoint2D::SetUseLimits(bool on) {
    useLimits_ = on;
    if (auto* j = revolute(joint_)) j->EnableLimit(on);
}

void HingeJoint2D::SetLimits(float lowerDegrees, float upperDegrees) {
    if (!std::isfinite(lowerDegrees) || !std::isfinite(upperDegrees)) return;
    // SetLimits(90, -30) is stored as -30 to 90; Box2D asserts that the lower limit is not above
    // the upper one.
    if (lowerDegrees > upperDegrees) {
        Log::Warning("A hinge's lower limit was above its upper one; the two are swapped.");
        std::swap(lowerDegrees, upperDegrees);
    }
    lowerAngle_ = lowerDegrees;
    upperAngle_ = upperDegrees;
    if (auto* j = revolute(joint_)) j->SetLimits(lowerDegrees * kDegToRad, upperDegrees * kDegToRad);
}

// Both readings are 0 while there is no joint.
float HingeJoint2D::jointAngle() const { return joint_ ? revolute(joint_)->GetJointAngle() * kRadToDeg : 0; }
float HingeJoint2D::jointSpeed() const { return joint_ ? revolute(joint_)->GetJointSpeed() * kRadToDeg : 0; }

PhysicsJoint* HingeJoint2D::Create(PhysicsBody* own, PhysicsBody* other, Vec2 worldAnchor, Vec2 worldConnected) {
    b2Body* a = ToB2(other);
    b2Body* b = ToB2(own);
    b2RevoluteJointDef def;
    FillJointDef(def, a, b, worldAnchor, worldConnected, enableCollision());
    // Box2D works in radians, so the stored degrees are converted here as in the setters.
    def.enableMotor = useMotor_;
    def.motorSpeed = motorSpeed_ * kDegToRad;
    def.maxMotorTorque = maxMotorTorque_;
    def.enableLimit = useLimits_;
    def.lowerAngle = lowerAngle_ * kDegToRad;
    def.upperAngle = upperAngle_ * kDegToRad;
    return FromB2(a->GetWorld()->CreateJoint(&def));
}

}  // namespace Engine
