#pragma once
#include "engine/physics/PhysicsTypes.h"

namespace Engine {

// Components that want contact notices inherit this as well as Component. The world calls them
// after each physics step, in a fixed order, on every component of the collider's object and of its
// body's object. Changing the world from inside a notice (making, moving or destroying bodies) is safe.
// Like the engine we mirror, notices also reach disabled components, so that a collision can enable them.
class CollisionHandler2D {
public:
    virtual ~CollisionHandler2D() = default;
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
};

}  // namespace Engine
