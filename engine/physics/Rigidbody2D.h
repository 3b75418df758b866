#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine {

class TypeBuilder;
struct PhysicsBody;  // opaque: the physics world's body, never seen outside engine/physics

// A rigid body. Colliders on this object and on its children (down to the next body) form its shape.
// Values set while the body does not exist (inactive object) are kept and applied when it is made.
// Angles are degrees (counter-clockwise), angular velocity degrees per second.
class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;
    const char* typeName() const override { return "Rigidbody2D"; }
    static void Describe(TypeBuilder& t);

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }
    // A body that is not simulated takes part in nothing: no motion, contacts, joints or queries.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);

    // Explicit mass (default 1), kept across collider and body type changes unless useAutoMass.
    float mass() const;
    void SetMass(float mass);
    // When true the mass comes from the colliders' density and area.
    bool useAutoMass() const { return useAutoMass_; }
    void SetUseAutoMass(bool autoMass);
    float inertia() const;  // rotational inertia about the centre of mass (kg·units²)
    Vec2 worldCenterOfMass() const;

    Vec2 position() const;
    void SetPosition(Vec2 p);  // teleports the body and its transform
    float rotation() const;    // degrees, not wrapped
    void SetRotation(float degrees);
    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    float drag() const { return drag_; }  // linear damping, 1/s (default 0)
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }  // angular damping, 1/s (default 0.05)
    void SetAngularDrag(float drag);
    bool fixedRotation() const { return fixedRotation_; }
    void SetFixedRotation(bool fixed);
    bool bullet() const { return bullet_; }  // continuous collision against other moving bodies
    void SetBullet(bool bullet);
    // Whether the world's continuous pass also takes the contacts this body already touches static or
    // kinematic pieces in (default on). Off, the pass still stops the body where it strikes a piece,
    // but a body resting or sliding on one is left to the ordinary step: for many small bodies (drops)
    // those contacts make the pass rescan every contact again and again.
    bool continuousResting() const { return continuousResting_; }
    void SetContinuousResting(bool on) { continuousResting_ = on; }
    RigidbodySleepMode2D sleepMode() const { return sleepMode_; }
    void SetSleepMode(RigidbodySleepMode2D mode);
    // Highest speed this body may reach (units/s); 0 (default) means only the world's limit applies.
    float maxSpeed() const { return maxSpeed_; }
    void SetMaxSpeed(float speed);

    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    void Sleep();
    void WakeUp();

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);  // N·units (rad based)
    Vec2 GetPointVelocity(Vec2 worldPoint) const;
    // Moves the body to the place during the next step, through what lies between (kinematic bodies
    // land exactly there; dynamic ones are stopped by contacts).
    void MovePosition(Vec2 p);
    void MoveRotation(float degrees);

    // Colliders currently attached, in attachment order.
    const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

    void OnEnable() override;
    void OnDisable() override;

    // Physics internals.
    PhysicsBody* body() const { return body_; }
    void ApplyMass();
    void AttachCollider(Collider2D* c);
    void DetachCollider(Collider2D* c);
    void BeforeStep(float dt);
    void AfterStep();
    void SyncFromTransform();
    void Refresh();      // makes the body when it is due and missing
    void ForgetWorld();  // the world is gone: drop the handles
    std::uint64_t syncedVersion() const { return syncedVersion_; }
    Vec2 stepStart;                 // centre of mass before the step, for bodies that leave resting contacts out
    std::uint64_t leftOutStep = 0;       // the step in which its resting contacts were last left out
    std::uint64_t pieceContactStep = 0;  // the last step in which it had a contact with a static or kinematic piece

private:
    void CreateBody();
    void DestroyBody();
    void RebindColliders();
    void WriteTransform(const Vec2* p, const float* degrees);

    PhysicsBody* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    RigidbodySleepMode2D sleepMode_ = RigidbodySleepMode2D::StartAwake;
    bool simulated_ = true;
    bool useAutoMass_ = false;
    bool fixedRotation_ = false;
    bool bullet_ = false;
    bool continuousResting_ = true;
    float mass_ = 1;              // kg
    float gravityScale_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    float maxSpeed_ = 0;
    Vec2 velocity_;               // kept while there is no body
    float angularVelocity_ = 0;   // degrees per second, kept while there is no body
    bool hasMovePosition_ = false, hasMoveRotation_ = false, moving_ = false;
    Vec2 movePosition_;
    float moveRotation_ = 0;
    Vec2 savedVelocity_;
    float savedAngular_ = 0;
    std::uint64_t syncedVersion_ = ~0ull;
    bool stepped_ = false;  // the body has been through a physics step since it was made
};

}  // namespace Engine
