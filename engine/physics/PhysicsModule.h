#pragma once

namespace Engine {

class Runtime;

// Registers the physics components with the type registry, so templates can name them:
// Rigidbody2D, BoxCollider2D, CircleCollider2D, CapsuleCollider2D, PolygonCollider2D, EdgeCollider2D,
// FixedJoint2D, HingeJoint2D, SurfaceEffector2D.
void RegisterPhysicsTypes();

}  // namespace Engine
