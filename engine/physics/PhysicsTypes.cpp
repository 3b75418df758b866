/*
 * Reads a hit's or collision's body, object and transform from its collider when asked, so that a
 * null collider gives null rather than a crash.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Engine {

Rigidbody2D* RaycastHit2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit2D::transform() const { return collider ? collider->transform() : nullptr; }
GameObject* Collision2D::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* Collision2D::transform() const { return collider ? collider->transform() : nullptr; }

}  // namespace Engine
