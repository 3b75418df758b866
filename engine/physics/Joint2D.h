#pragma once
#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine {

class TypeBuilder;

// Base of the joints. A joint sits on an object with a Rigidbody2D and ties it to `connectedBody`,
// or to a fixed point of the world when there is none. It exists while both bodies do and is made
// again when they come back (pooled objects).
class Joint2D : public Component {
public:
    ~Joint2D() override;
    static void Describe(TypeBuilder& t);

    Rigidbody2D* connectedBody() const { return connectedBody_.get(); }
    void SetConnectedBody(Rigidbody2D* body);
    // Where the joint holds, in the own body's local frame (world units, default 0, 0).
    Vec2 anchor() const { return anchor_; }
    void SetAnchor(Vec2 anchor);
    // The matching point in the connected body's frame, or a world point when there is no connected body.
    Vec2 connectedAnchor() const { return connectedAnchor_; }
    void SetConnectedAnchor(Vec2 anchor);
    // When true (default) the connected anchor is computed when the joint is made, so it holds the
    // bodies where they stand; set it false to place the connected anchor yourself.
    bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
    void SetAutoConfigureConnectedAnchor(bool on);
    bool enableCollision() const { return enableCollision_; }  // the two bodies collide (default false)
    void SetEnableCollision(bool on);
    bool exists() const { return joint_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

    // Physics internals.
    void EnsureCreated();
    void DestroyJoint();
    void ForgetJoint() { joint_ = nullptr; }
    void ForgetWorld() { joint_ = nullptr; registered_ = false; }
    PhysicsJoint* joint() const { return joint_; }
    void Recreate();

protected:
    Rigidbody2D* ownBody() const;
    // Makes the joint between two bodies (the connected one may be the world's anchor), anchors in world space.
    virtual PhysicsJoint* Create(PhysicsBody* own, PhysicsBody* other, Vec2 worldAnchor, Vec2 worldConnected) = 0;

    PhysicsJoint* joint_ = nullptr;

private:
    WeakRef<Rigidbody2D> connectedBody_;
    Vec2 anchor_;
    Vec2 connectedAnchor_;
    bool autoConfigure_ = true;
    bool enableCollision_ = false;
    bool registered_ = false;
};

}  // namespace Engine
