#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Math.h"

namespace Engine {

class Collider2D;
class Rigidbody2D;
class Transform;
class GameObject;
// Opaque handles of the physics world's own objects.
struct PhysicsBody;
struct PhysicsFixture;
struct PhysicsJoint;

enum class RigidbodyType2D { Static, Kinematic, Dynamic };
// Force: applied over the next step (newtons). Impulse: an instant change of momentum (newton seconds).
enum class ForceMode2D { Force, Impulse };
enum class RigidbodySleepMode2D { NeverSleep, StartAwake, StartAsleep };

// What a query sees. Converts from a plain layer mask, so `Raycast(o, d, 5, mask)` reads naturally.
struct QueryFilter2D {
    enum class Triggers { Global, Include, Exclude };

    std::uint32_t layerMask = ~Layers::Bit(2);  // default: every layer but "Ignore Raycast"
    Triggers triggers = Triggers::Global;       // Global follows Physics2D::queriesHitTriggers()

    QueryFilter2D() = default;
    QueryFilter2D(std::uint32_t mask) : layerMask(mask) {}  // NOLINT: implicit on purpose
    QueryFilter2D(std::uint32_t mask, Triggers t) : layerMask(mask), triggers(t) {}
    static QueryFilter2D SolidOnly(std::uint32_t mask) { return {mask, Triggers::Exclude}; }
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;  // null when nothing was hit
    Vec2 point;                      // world point of the hit (the origin for a shape containing it)
    Vec2 normal;                     // surface normal at the hit, unit; the reversed ray for a start inside
    float distance = 0;              // world units from the origin
    float fraction = 0;              // distance / the ray's length

    explicit operator bool() const { return collider != nullptr; }
    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
};

struct ContactPoint2D {
    Vec2 point;             // world position of the contact
    Vec2 normal;            // unit, pointing from the other collider toward the receiving one
    Vec2 relativeVelocity;  // receiving body's velocity minus the other's at the point (units/s)
    float separation = 0;   // negative when the shapes overlap (world units)
};

// A collision as seen by one side. `collider`/`rigidbody` are the other side's; `otherCollider`/
// `otherRigidbody` the receiving side's. Pointers are null when that object no longer exists.
struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    Vec2 relativeVelocity;               // receiving body's velocity minus the other's (units/s)
    std::vector<ContactPoint2D> contacts;  // empty for an exit

    GameObject* gameObject() const;  // the other collider's object
    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint2D& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

}  // namespace Engine
