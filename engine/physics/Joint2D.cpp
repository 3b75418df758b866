/*
 * Keeps one Box2D joint in step with the component's settings. Enabling adds the component to the
 * world's joint list and tries to create the joint; a setter stores its value, destroys the joint
 * and tries again. An attempt that cannot succeed yet leaves joint_ null and the component listed,
 * so EnsureCreated can be called again later.
 */
#include "engine/physics/Joint2D.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/internal/WorldState.h"

namespace Engine {

// The world's list holds raw pointers, so this one must leave it before the memory goes.
Joint2D::~Joint2D() {
    DestroyJoint();
    if (registered_)
        if (auto* w = PhysicsWorld::Current()) {
            auto& list = w->state().joints;
            list.erase(std::remove(list.begin(), list.end(), this), list.end());
        }
}

void Joint2D::OnEnable() {
    if (!registered_) {
        PhysicsWorld::Get().state().joints.push_back(this);
        registered_ = true;
    }
    EnsureCreated();
}

void Joint2D::OnDisable() {
    DestroyJoint();
    if (!registered_) return;
    if (auto* w = PhysicsWorld::Current()) {
        auto& list = w->state().joints;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    // With this cleared, a setter called while disabled stores its value but makes no joint.
    registered_ = false;
}

Rigidbody2D* Joint2D::ownBody() const {
    Rigidbody2D* rb = GetComponent<Rigidbody2D>();
    return rb && rb->body() ? rb : nullptr;
}

void Joint2D::EnsureCreated() {
    if (joint_ || !registered_ || !isActiveAndEnabled()) return;
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w || w->locked()) return;
    Rigidbody2D* own = ownBody();
    if (!own) return;
    b2Body* other = w->state().ground;
    Rigidbody2D* connected = connectedBody_.get();
    // Without this test a lost body would look like none at all, and the joint would pin its owner
    // to the world.
    if (connectedBody_.raw() && !connected) return;  // the connected body is gone
    if (connected) {
        if (!connected->body() || connected == own) return;
        other = ToB2(connected->body());
    }
    b2Body* self = ToB2(own->body());
    Vec2 worldAnchor = FromB2(self->GetWorldPoint(ToB2(anchor_)));
    Vec2 worldConnected;
    if (autoConfigure_) {
        worldConnected = worldAnchor;
        // With the own body at (3, 1), the connected one at (2, 1), neither rotated, and anchor
        // (1, 0), the world anchor is (4, 1) and connectedAnchor_ becomes (2, 0). Any value set
        // earlier is overwritten.
        connectedAnchor_ = connected ? FromB2(other->GetLocalPoint(ToB2(worldAnchor))) : worldAnchor;
    } else {
        worldConnected = connected ? FromB2(other->GetWorldPoint(ToB2(connectedAnchor_))) : connectedAnchor_;
    }
    joint_ = Create(FromB2(self), FromB2(other), worldAnchor, worldConnected);
    // Leads from the Box2D joint back to this component.
    if (joint_) ToB2(joint_)->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
}

void Joint2D::DestroyJoint() {
    if (!joint_) return;
    if (auto* w = PhysicsWorld::Current()) w->state().world->DestroyJoint(ToB2(joint_));
    joint_ = nullptr;
}

void Joint2D::Recreate() {
    DestroyJoint();
    EnsureCreated();
}

void Joint2D::SetConnectedBody(Rigidbody2D* body) {
    connectedBody_ = body;
    Recreate();
}

void Joint2D::SetAnchor(Vec2 anchor) {
    if (!anchor.isFinite()) return;
    anchor_ = anchor;
    Recreate();
}

void Joint2D::SetConnectedAnchor(Vec2 anchor) {
    if (!anchor.isFinite()) return;
    connectedAnchor_ = anchor;
    Recreate();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool on) {
    autoConfigure_ = on;
    Recreate();
}

void Joint2D::SetEnableCollision(bool on) {
    enableCollision_ = on;
    Recreate();
}

}  // namespace Engine
