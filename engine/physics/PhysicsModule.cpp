/*
 * Connects the physics components to the template system, so that they can be created by name and
 * filled from JSON. The Describe functions tie field names to setters, which means template values
 * pass through the same checks as calls from code. The concrete colliders and joints first call
 * their base's Describe to gain the shared fields, then add their own. RegisterPhysicsTypes enters
 * the concrete types in the registry. The strings used here are the template format, so changing
 * one breaks templates that use it.
 */
#include "engine/physics/PhysicsModule.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SurfaceEffector2D.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine {
namespace {

// Enumerations are written by name in templates ("Dynamic"); anything else is logged and skipped.
template <class E, size_t N>
bool readEnum(const Json& j, const std::pair<const char*, E> (&names)[N], E& out, FieldContext& ctx, const char* field) {
    // The match is exact and case-sensitive. A value that is not a string, such as 2, skips the
    // search and ends in the same error as an unknown name, and out is left untouched.
    if (j.is_string())
        for (auto& [name, value] : names)
            if (j.get<std::string>() == name) {
                out = value;
                return true;
            }
    Log::Error("In " + ctx.source + ", " + field + " has the unknown value " + j.dump() + ".");
    return false;
}

// The table length is deduced by readEnum, so a new pair needs no other change here.
constexpr std::pair<const char*, RigidbodyType2D> kBodyTypes[] = {
    {"Static", RigidbodyType2D::Static}, {"Kinematic", RigidbodyType2D::Kinematic}, {"Dynamic", RigidbodyType2D::Dynamic}};
constexpr std::pair<const char*, RigidbodySleepMode2D> kSleepModes[] = {{"NeverSleep", RigidbodySleepMode2D::NeverSleep},
                                                                       {"StartAwake", RigidbodySleepMode2D::StartAwake},
                                                                       {"StartAsleep", RigidbodySleepMode2D::StartAsleep}};
constexpr std::pair<const char*, CapsuleDirection2D> kDirections[] = {{"Vertical", CapsuleDirection2D::Vertical},
                                                                     {"Horizontal", CapsuleDirection2D::Horizontal}};

}  // namespace

// The two enumerations need custom readers because templates give them as names; the other fields
// go straight to their setters.
void Rigidbody2D::Describe(TypeBuilder& t) {
    t.Custom<Rigidbody2D>("bodyType",
                          [](Rigidbody2D& rb, const Json& j, FieldContext& ctx) {
                              RigidbodyType2D v{};
                              // The setter runs only after a match, so an unknown name leaves the
                              // body's current type alone instead of applying the empty v.
                              if (readEnum(j, kBodyTypes, v, ctx, "bodyType")) rb.SetBodyType(v);
                          })
        .Custom<Rigidbody2D>("sleepMode",
                             [](Rigidbody2D& rb, const Json& j, FieldContext& ctx) {
                                 RigidbodySleepMode2D v{};
                                 if (readEnum(j, kSleepModes, v, ctx, "sleepMode")) rb.SetSleepMode(v);
                             })
        .Property("simulated", &Rigidbody2D::SetSimulated)
        .Property("mass", &Rigidbody2D::SetMass)
        .Property("useAutoMass", &Rigidbody2D::SetUseAutoMass)
        .Property("gravityScale", &Rigidbody2D::SetGravityScale)
        .Property("drag", &Rigidbody2D::SetDrag)
        .Property("angularDrag", &Rigidbody2D::SetAngularDrag)
        .Property("fixedRotation", &Rigidbody2D::SetFixedRotation)
        .Property("bullet", &Rigidbody2D::SetBullet)
        .Property("continuousResting", &Rigidbody2D::SetContinuousResting)
        .Property("maxSpeed", &Rigidbody2D::SetMaxSpeed)
        .Property("velocity", &Rigidbody2D::SetVelocity)
        .Property("angularVelocity", &Rigidbody2D::SetAngularVelocity);
}

// Fields shared by the colliders; the Describe of each concrete collider below starts with this
// one.
void Collider2D::Describe(TypeBuilder& t) {
    t.Property("density", &Collider2D::SetDensity)
        .Property("friction", &Collider2D::SetFriction)
        .Property("bounciness", &Collider2D::SetBounciness)
        .Property("isTrigger", &Collider2D::SetIsTrigger)
        .Property("offset", &Collider2D::SetOffset);
}

void BoxCollider2D::Describe(TypeBuilder& t) {
    Collider2D::Describe(t);
    t.Property("size", &BoxCollider2D::SetSize).Property("angle", &BoxCollider2D::SetAngle);
}

void CircleCollider2D::Describe(TypeBuilder& t) {
    Collider2D::Describe(t);
    t.Property("radius", &CircleCollider2D::SetRadius);
}

void CapsuleCollider2D::Describe(TypeBuilder& t) {
    Collider2D::Describe(t);
    t.Property("size", &CapsuleCollider2D::SetSize)
        .Custom<CapsuleCollider2D>("direction", [](CapsuleCollider2D& c, const Json& j, FieldContext& ctx) {
            CapsuleDirection2D v{};
            // As with the body type, an unknown name keeps the direction the capsule already has.
            if (readEnum(j, kDirections, v, ctx, "direction")) c.SetDirection(v);
        });
}

void PolygonCollider2D::Describe(TypeBuilder& t) {
    Collider2D::Describe(t);
    t.Property("points", &PolygonCollider2D::SetPoints)
        .Custom<PolygonCollider2D>("paths", [](PolygonCollider2D& c, const Json& j, FieldContext& ctx) {
            std::vector<std::vector<Vec2>> paths;
            FieldReader<std::vector<std::vector<Vec2>>>::Read(j, paths, ctx);
            // The count is set before the paths are filled in by index. If nothing was read into
            // paths, the count becomes 0 and the loop does not run.
            c.SetPathCount(static_cast<int>(paths.size()));
            for (size_t i = 0; i < paths.size(); ++i) c.SetPath(static_cast<int>(i), paths[i]);
        });
}

void EdgeCollider2D::Describe(TypeBuilder& t) {
    Collider2D::Describe(t);
    t.Property("points", &EdgeCollider2D::SetPoints);
}

// While a component is not yet enabled these setters only store, since EnsureCreated stops at an
// unregistered joint. A template that gives connectedAnchor must also set
// autoConfigureConnectedAnchor to false, or the value is replaced when the joint is made.
void Joint2D::Describe(TypeBuilder& t) {
    t.Property("connectedBody", &Joint2D::SetConnectedBody)
        .Property("anchor", &Joint2D::SetAnchor)
        .Property("connectedAnchor", &Joint2D::SetConnectedAnchor)
        .Property("autoConfigureConnectedAnchor", &Joint2D::SetAutoConfigureConnectedAnchor)
        .Property("enableCollision", &Joint2D::SetEnableCollision);
}

void FixedJoint2D::Describe(TypeBuilder& t) {
    Joint2D::Describe(t);
    t.Property("frequency", &FixedJoint2D::SetFrequency).Property("dampingRatio", &FixedJoint2D::SetDampingRatio);
}

void HingeJoint2D::Describe(TypeBuilder& t) {
    Joint2D::Describe(t);
    t.Property("useMotor", &HingeJoint2D::SetUseMotor)
        .Property("motorSpeed", &HingeJoint2D::SetMotorSpeed)
        .Property("maxMotorTorque", &HingeJoint2D::SetMaxMotorTorque)
        .Property("useLimits", &HingeJoint2D::SetUseLimits)
        .Custom<HingeJoint2D>("lowerAngle", [](HingeJoint2D& h, const Json& j, FieldContext&) {
            // SetLimits takes both ends, so the other one is kept and moved only if the new value
            // would cross it. This avoids the swap in SetLimits, which would put the value at the
            // wrong end.
            h.SetLimits(j.get<float>(), std::max(j.get<float>(), h.upperAngle()));
        })
        .Custom<HingeJoint2D>("upperAngle", [](HingeJoint2D& h, const Json& j, FieldContext&) {
            // The two fields may come in either order. For limits of -45 and -10, reading the
            // upper one first gives -10 to -10, since the default lower limit of 0 is pulled down;
            // the lower one then gives -45 to -10. Reading the lower one first gives -45 to 359,
            // then the same result.
            h.SetLimits(std::min(h.lowerAngle(), j.get<float>()), j.get<float>());
        });
}

void SurfaceEffector2D::Describe(TypeBuilder& t) {
    // These are bound as plain members, not through setters, so no check or update runs when a
    // template writes them.
    t.Field("speed", &SurfaceEffector2D::speed)
        .Field("forceScale", &SurfaceEffector2D::forceScale)
        .Field("useFriction", &SurfaceEffector2D::useFriction)
        .Field("useBounce", &SurfaceEffector2D::useBounce)
        .Field("useColliderMask", &SurfaceEffector2D::useColliderMask)
        .Field("colliderMask", &SurfaceEffector2D::colliderMask);
}

// Collider2D and Joint2D are not registered: they only supply shared fields to the types derived
// from them. A new component needs both a Describe and a line here before templates can name it.
void RegisterPhysicsTypes() {
    auto& r = TypeRegistry::Instance();
    r.Register<Rigidbody2D>("Rigidbody2D");
    r.Register<BoxCollider2D>("BoxCollider2D");
    r.Register<CircleCollider2D>("CircleCollider2D");
    r.Register<CapsuleCollider2D>("CapsuleCollider2D");
    r.Register<PolygonCollider2D>("PolygonCollider2D");
    r.Register<EdgeCollider2D>("EdgeCollider2D");
    r.Register<FixedJoint2D>("FixedJoint2D");
    r.Register<HingeJoint2D>("HingeJoint2D");
    r.Register<SurfaceEffector2D>("SurfaceEffector2D");
}

}  // namespace Engine
