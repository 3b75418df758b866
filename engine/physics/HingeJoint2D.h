#pragma once
#include "engine/physics/Joint2D.h"

namespace Engine {

// Lets the body turn about the anchor, optionally driven by a motor and held within limits.
class HingeJoint2D : public Joint2D {
public:
    const char* typeName() const override { return "HingeJoint2D"; }
    static void Describe(TypeBuilder& t);

    bool useMotor() const { return useMotor_; }
    void SetUseMotor(bool on);
    float motorSpeed() const { return motorSpeed_; }  // degrees per second (default 0)
    void SetMotorSpeed(float degreesPerSecond);
    float maxMotorTorque() const { return maxMotorTorque_; }  // N·units (default 10000)
    void SetMaxMotorTorque(float torque);
    bool useLimits() const { return useLimits_; }
    void SetUseLimits(bool on);
    float lowerAngle() const { return lowerAngle_; }  // degrees from the angle at creation (default 0)
    float upperAngle() const { return upperAngle_; }  // degrees (default 359)
    void SetLimits(float lowerDegrees, float upperDegrees);
    float jointAngle() const;  // degrees turned since the joint was made
    float jointSpeed() const;  // degrees per second

protected:
    PhysicsJoint* Create(PhysicsBody* own, PhysicsBody* other, Vec2 worldAnchor, Vec2 worldConnected) override;

private:
    bool useMotor_ = false;
    float motorSpeed_ = 0;
    float maxMotorTorque_ = 10000;
    bool useLimits_ = false;
    float lowerAngle_ = 0;
    float upperAngle_ = 359;
};

}  // namespace Engine
