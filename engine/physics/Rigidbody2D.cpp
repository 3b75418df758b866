/*
 * Ties a component to a Box2D body: enabling builds the body from the stored settings, disabling
 * destroys it and drops its motion. Settings are kept in fields and passed on when a body exists,
 * so they can also be set on an inactive object. Around a world step, BeforeStep turns pending
 * moves into velocities, then AfterStep puts the old velocities back and copies the pose to the
 * transform. SyncFromTransform carries the pose the other way, and syncedVersion_ holds the
 * transform version last exchanged, so that a move by the game can be told from one written here.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/WorldState.h"

namespace Engine {
namespace {

b2BodyType toB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Static: return b2_staticBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
    }
    // Reached only by a value outside the enumerators, which is treated as dynamic.
    return b2_dynamicBody;
}

bool finite(float v) { return std::isfinite(v); }

}  // namespace

// Covers destruction while still enabled; after OnDisable or ForgetWorld body_ is null and this
// does nothing.
Rigidbody2D::~Rigidbody2D() { DestroyBody(); }

void Rigidbody2D::OnEnable() { CreateBody(); }
void Rigidbody2D::OnDisable() { DestroyBody(); }

void Rigidbody2D::Refresh() {
    if (!body_ && isActiveAndEnabled()) CreateBody();
}

// Makes no Box2D call, because the bodies went with their world. With body_ null, a later
// DestroyBody returns at once.
void Rigidbody2D::ForgetWorld() {
    body_ = nullptr;
    colliders_.clear();
}

void Rigidbody2D::CreateBody() {
    if (body_) return;
    PhysicsWorld& world = PhysicsWorld::Get();
    // While the world is locked no body can be made, so body_ stays null and the setters keep
    // filling the fields this method will read when it runs again.
    if (world.DeferIfLocked(this)) return;
    WorldState& s = world.state();
    Vec2 p = transform()->position();
    float angle = transform()->rotation();
    // Box2D asserts on a non-finite pose. Only the body falls back to the origin; the transform is
    // not changed here.
    if (!p.isFinite() || !finite(angle)) {
        Log::Error("The body of " + gameObject()->name() + " stands at a non-finite place; it starts at the origin.");
        p = {};
        angle = 0;
    }
    b2BodyDef def;
    def.type = toB2(bodyType_);
    def.position = ToB2(p);
    def.angle = angle * kDegToRad;
    def.linearVelocity = ToB2(velocity_);
    def.angularVelocity = angularVelocity_ * kDegToRad;
    def.linearDamping = drag_;
    def.angularDamping = angularDrag_;
    def.allowSleep = sleepMode_ != RigidbodySleepMode2D::NeverSleep;
    def.awake = sleepMode_ != RigidbodySleepMode2D::StartAsleep;
    def.fixedRotation = fixedRotation_;
    def.bullet = bullet_;
    def.enabled = simulated_;
    def.gravityScale = gravityScale_;
    // BodyOwnerOf reads this pointer back to get from a Box2D body to its component.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    // Goes through WorldState because it may replace an emptied world first; a b2World pointer
    // taken before this call could be stale.
    body_ = FromB2(s.CreateBody(def));
    stepped_ = false;
    s.bodies.push_back(this);
    // limitedBodies counts live bodies with a limit of their own, so this has to match the
    // decrement in DestroyBody and the adjustment in SetMaxSpeed.
    if (maxSpeed_ > 0) ++s.limitedBodies;
    syncedVersion_ = transform()->version();
    // The order matters: ApplyMass derives centre and inertia from the fixtures, so the colliders
    // come first, and joints are tried last, once the body they may attach to is complete.
    RebindColliders();
    ApplyMass();
    for (size_t i = 0; i < s.joints.size(); ++i) s.joints[i]->EnsureCreated();
}

void Rigidbody2D::DestroyBody() {
    if (!body_) return;
    PhysicsWorld* world = PhysicsWorld::Current();
    // Velocities set while inactive are applied on activation; a pooled body does not keep its old motion.
    velocity_ = {};
    angularVelocity_ = 0;
    hasMovePosition_ = hasMoveRotation_ = moving_ = false;
    // Works on a local list, so a DetachCollider call during the loops cannot upset the iteration.
    std::vector<Collider2D*> attached = std::move(colliders_);
    colliders_.clear();
    for (Collider2D* c : attached) c->RemoveFixtures(true);
    // With the world already gone there is no list or count to correct, and only the handle is
    // dropped.
    if (world) {
        WorldState& s = world->state();
        s.world->DestroyBody(ToB2(body_));
        s.bodies.erase(std::remove(s.bodies.begin(), s.bodies.end(), this), s.bodies.end());
        if (maxSpeed_ > 0) --s.limitedBodies;
    }
    // Cleared before the rebuilds below, so that nothing they call on this component reaches the
    // destroyed body.
    body_ = nullptr;
    // Colliders still in play become static, or join a body further up.
    for (Collider2D* c : attached)
        if (c->isActiveAndEnabled() && !c->isDestroyed()) c->Rebuild();
}

// Takes over active colliders on this object and below that are not yet bound here; those already
// attached keep their fixtures.
void Rigidbody2D::RebindColliders() {
    for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>())
        if (c->isActiveAndEnabled() && c->attachedRigidbody() != this) c->Rebuild();
}

void Rigidbody2D::AttachCollider(Collider2D* c) {
    if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
}

void Rigidbody2D::DetachCollider(Collider2D* c) {
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
}

// Resets to the mass the fixtures give, then, unless useAutoMass_ is set, replaces it with mass_.
// Starting from the reset keeps repeated calls from scaling an already scaled inertia. It has to
// run again after any change that makes Box2D recompute the mass.
void Rigidbody2D::ApplyMass() {
    if (!body_) return;
    b2Body* b = ToB2(body_);
    if (b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();
    if (useAutoMass_) return;
    b2MassData md;
    b->GetMassData(&md);
    // Keep the shape's centre and scale its inertia with the mass, as a denser material would.
    float inertiaAtCenter = 0;
    b2Vec2 center(0, 0);
    // Without mass from the fixtures, the whole of mass_ sits at the body's origin and has no
    // inertia.
    if (md.mass > 0) {
        center = md.center;
        // Box2D reports inertia about the body's origin, so the offset part comes off before
        // scaling. With shape mass 2, centre (1, 0), I 3 and mass_ 6, this gives (3 - 2) * 3 = 3;
        // the shift below is 6, so 9 is handed over and Box2D gets back to 3.
        inertiaAtCenter = (md.I - md.mass * b2Dot(md.center, md.center)) * (mass_ / md.mass);
    }
    md.mass = mass_;
    md.center = center;
    // Box2D takes mass x |centre|^2 off again and asserts on what is left: give no inertia (no
    // turning) rather than one that rounding would wipe out.
    float shift = mass_ * b2Dot(center, center);
    md.I = inertiaAtCenter > 0 && std::isfinite(inertiaAtCenter) && inertiaAtCenter > 1e-5f * shift ? inertiaAtCenter + shift : 0;
    b->SetMassData(&md);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType_ = type;
    if (!body_) return;
    ToB2(body_)->SetType(toB2(type));
    // SetType makes Box2D recompute the mass from the fixtures, which would lose an explicit
    // mass_.
    ApplyMass();
}

void Rigidbody2D::SetSimulated(bool simulated) {
    if (simulated_ == simulated) return;
    simulated_ = simulated;
    if (!body_) return;
    ToB2(body_)->SetEnabled(simulated);
    // The object may have been moved while the body slept outside the world.
    if (simulated) {
        // AfterStep writes no pose for a disabled body, so on return the transform is the one to
        // follow: first the body, then its colliders.
        SyncFromTransform();
        for (Collider2D* c : colliders_) c->SyncFromTransform();
    }
}

// Box2D holds the effective mass, including an automatic one, but reports zero for static and
// kinematic bodies; those give the stored value instead.
float Rigidbody2D::mass() const {
    if (body_ && ToB2(body_)->GetType() == b2_dynamicBody) return ToB2(body_)->GetMass();
    return mass_;
}

void Rigidbody2D::SetMass(float mass) {
    if (!finite(mass) || mass <= 0) {
        Log::Error("The mass of " + gameObject()->name() + " must be a positive number; " + std::to_string(mass) +
                   " is ignored.");
        return;
    }
    mass_ = mass;
    // Under useAutoMass_ the value is only stored, and takes effect once automatic mass is turned
    // off.
    ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool autoMass) {
    useAutoMass_ = autoMass;
    ApplyMass();
}

// Takes mass times squared centre distance off Box2D's figure, which is about the body's origin: 9
// with mass 6 and a centre 1 unit away gives 3. Zero without a body.
float Rigidbody2D::inertia() const { return body_ ? ToB2(body_)->GetInertia() - mass() * b2Dot(ToB2(body_)->GetLocalCenter(), ToB2(body_)->GetLocalCenter()) : 0; }

Vec2 Rigidbody2D::worldCenterOfMass() const { return body_ ? FromB2(ToB2(body_)->GetWorldCenter()) : transform()->position(); }

Vec2 Rigidbody2D::position() const { return body_ ? FromB2(ToB2(body_)->GetPosition()) : transform()->position(); }

float Rigidbody2D::rotation() const { return body_ ? ToB2(body_)->GetAngle() * kRadToDeg : transform()->rotation(); }

void Rigidbody2D::SetPosition(Vec2 p) {
    if (!p.isFinite()) {
        Log::Error("A non-finite position for the body of " + gameObject()->name() + " is ignored.");
        return;
    }
    if (body_) {
        b2Body* b = ToB2(body_);
        b->SetTransform(ToB2(p), b->GetAngle());
        // SetTransform does not wake a sleeping body, which would then hang at its new place
        // without falling.
        if (b->GetType() != b2_staticBody) b->SetAwake(true);
    }
    WriteTransform(&p, nullptr);
}

void Rigidbody2D::SetRotation(float degrees) {
    if (!finite(degrees)) {
        Log::Error("A non-finite rotation for the body of " + gameObject()->name() + " is ignored.");
        return;
    }
    if (body_) {
        b2Body* b = ToB2(body_);
        b->SetTransform(b->GetPosition(), degrees * kDegToRad);
        if (b->GetType() != b2_staticBody) b->SetAwake(true);
    }
    WriteTransform(nullptr, &degrees);
}

Vec2 Rigidbody2D::velocity() const { return body_ ? FromB2(ToB2(body_)->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (!v.isFinite()) {
        Log::Error("A non-finite velocity for the body of " + gameObject()->name() + " is ignored.");
        return;
    }
    // Stored even when a body exists, but read only while there is none or when one is made;
    // DestroyBody clears it.
    velocity_ = v;
    if (body_) ToB2(body_)->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? ToB2(body_)->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!finite(degreesPerSecond)) {
        Log::Error("A non-finite angular velocity for the body of " + gameObject()->name() + " is ignored.");
        return;
    }
    angularVelocity_ = degreesPerSecond;
    if (body_) ToB2(body_)->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!finite(scale)) return;
    gravityScale_ = scale;
    if (body_) ToB2(body_)->SetGravityScale(scale);
}

void Rigidbody2D::SetDrag(float drag) {
    if (!finite(drag) || drag < 0) return;
    drag_ = drag;
    if (body_) ToB2(body_)->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    if (!finite(drag) || drag < 0) return;
    angularDrag_ = drag;
    if (body_) ToB2(body_)->SetAngularDamping(drag);
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
    fixedRotation_ = fixed;
    if (!body_) return;
    ToB2(body_)->SetFixedRotation(fixed);  // resets the mass data
    ApplyMass();
}

void Rigidbody2D::SetBullet(bool bullet) {
    bullet_ = bullet;
    if (body_) ToB2(body_)->SetBullet(bullet);
}

void Rigidbody2D::SetSleepMode(RigidbodySleepMode2D mode) {
    sleepMode_ = mode;
    // On a live body only NeverSleep makes a difference; StartAsleep is read when the body is
    // made.
    if (body_) ToB2(body_)->SetSleepingAllowed(mode != RigidbodySleepMode2D::NeverSleep);
}

void Rigidbody2D::SetMaxSpeed(float speed) {
    if (!finite(speed) || speed < 0) speed = 0;
    if (body_ && PhysicsWorld::Current()) {
        WorldState& s = PhysicsWorld::Current()->state();
        // Adds the change in limited state: 0 to 5 gives +1, 5 to 8 gives 0, 8 to 0 gives -1. It
        // needs the old maxSpeed_, so the field is set afterwards. Without a body nothing is
        // counted until CreateBody.
        s.limitedBodies += (speed > 0 ? 1 : 0) - (maxSpeed_ > 0 ? 1 : 0);
    }
    maxSpeed_ = speed;
}

bool Rigidbody2D::IsSleeping() const {
    return body_ ? !ToB2(body_)->IsAwake() : sleepMode_ == RigidbodySleepMode2D::StartAsleep;
}

void Rigidbody2D::Sleep() {
    if (body_) ToB2(body_)->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (body_) ToB2(body_)->SetAwake(true);
}

// An impulse changes velocity at once, by 3 units/s for an impulse of 6 on mass 2, while a force
// acts over the next step. Unlike velocities, neither is kept when there is no body.
void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!body_ || !force.isFinite()) return;
    if (mode == ForceMode2D::Impulse) ToB2(body_)->ApplyLinearImpulseToCenter(ToB2(force), true);
    else ToB2(body_)->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode) {
    if (!body_ || !force.isFinite() || !worldPoint.isFinite()) return;
    if (mode == ForceMode2D::Impulse) ToB2(body_)->ApplyLinearImpulse(ToB2(force), ToB2(worldPoint), true);
    else ToB2(body_)->ApplyForce(ToB2(force), ToB2(worldPoint), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_ || !finite(torque)) return;
    if (mode == ForceMode2D::Impulse) ToB2(body_)->ApplyAngularImpulse(torque, true);
    else ToB2(body_)->ApplyTorque(torque, true);
}

// Includes the part due to turning about the centre of mass; without a body only the stored linear
// velocity is known.
Vec2 Rigidbody2D::GetPointVelocity(Vec2 worldPoint) const {
    return body_ ? FromB2(ToB2(body_)->GetLinearVelocityFromWorldPoint(ToB2(worldPoint))) : velocity_;
}

// Only records the target; BeforeStep acts on it, and a later call before then replaces it.
void Rigidbody2D::MovePosition(Vec2 p) {
    if (!p.isFinite()) return;
    movePosition_ = p;
    hasMovePosition_ = true;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!finite(degrees)) return;
    moveRotation_ = degrees;
    hasMoveRotation_ = true;
}

namespace {
// Shortens the velocity but keeps its direction: (30, 40) under a limit of 10 becomes (6, 8).
void clampSpeed(b2Body* b, float limit) {
    b2Vec2 v = b->GetLinearVelocity();
    float speed = v.Length();
    if (speed > limit && speed > 0) b->SetLinearVelocity((limit / speed) * v);
}
}  // namespace

// Needs a current world and a dt above zero.
void Rigidbody2D::BeforeStep(float dt) {
    if (!body_) return;
    b2Body* b = ToB2(body_);
    if (hasMovePosition_ || hasMoveRotation_) {
        savedVelocity_ = FromB2(b->GetLinearVelocity());
        savedAngular_ = b->GetAngularVelocity();
        // The velocity that covers the distance in exactly one step: 1 unit at dt 0.02 means 50
        // units/s. The real velocity was saved above, so the move leaves no momentum behind.
        if (hasMovePosition_) b->SetLinearVelocity(ToB2((movePosition_ - FromB2(b->GetPosition())) / dt));
        if (hasMoveRotation_) b->SetAngularVelocity((moveRotation_ * kDegToRad - b->GetAngle()) / dt);
        // A sleeping body is not advanced by the step, so it would ignore the move.
        b->SetAwake(true);
        moving_ = true;
    }
    const WorldState& s = PhysicsWorld::Current()->state();
    // At a world limit of 100 Box2D's own cap is enough, so bodies without a limit skip this. The
    // smaller limit wins: maxSpeed_ 150 with a world limit of 80 gives 80. It follows the move
    // velocities, so a dynamic body's move is capped as well.
    if (b->GetType() == b2_dynamicBody && (maxSpeed_ > 0 || s.maxTranslationSpeed < 100)) {
        float limit = maxSpeed_ > 0 ? std::min(maxSpeed_, s.maxTranslationSpeed) : s.maxTranslationSpeed;
        clampSpeed(b, limit);
    }
}

void Rigidbody2D::AfterStep() {
    if (!body_) return;
    stepped_ = true;
    b2Body* b = ToB2(body_);
    if (moving_) {
        if (hasMovePosition_) b->SetLinearVelocity(ToB2(savedVelocity_));
        if (hasMoveRotation_) b->SetAngularVelocity(savedAngular_);
        // Puts a kinematic body exactly on its target, free of rounding. A dynamic one stays where
        // contacts let it get to.
        if (b->GetType() == b2_kinematicBody)
            b->SetTransform(hasMovePosition_ ? ToB2(movePosition_) : b->GetPosition(),
                            hasMoveRotation_ ? moveRotation_ * kDegToRad : b->GetAngle());
        hasMovePosition_ = hasMoveRotation_ = moving_ = false;
    }
    // Comes after the move is wound up, so the saved velocities return and the flags clear even
    // for a body that leaves here.
    if (b->GetType() == b2_staticBody || !b->IsAwake() || !b->IsEnabled()) return;
    const WorldState& s = PhysicsWorld::Current()->state();
    // Clamped again because gravity and contacts can add speed during the step.
    if (b->GetType() == b2_dynamicBody && (maxSpeed_ > 0 || s.maxTranslationSpeed < 100)) {
        float limit = maxSpeed_ > 0 ? std::min(maxSpeed_, s.maxTranslationSpeed) : s.maxTranslationSpeed;
        clampSpeed(b, limit);
    }
    Vec2 p = FromB2(b->GetPosition());
    float degrees = b->GetAngle() * kRadToDeg;
    WriteTransform(&p, &degrees);
}

void Rigidbody2D::SyncFromTransform() {
    if (!body_) return;
    Vec2 p = transform()->position();
    float angle = transform()->rotation();
    // Noted before the check, so a refused pose counts as seen and does not look like a new
    // change.
    syncedVersion_ = transform()->version();
    if (!p.isFinite() || !finite(angle)) {
        Log::Error("The object " + gameObject()->name() + " was moved to a non-finite place; its body stays where it was.");
        return;
    }
    b2Body* b = ToB2(body_);
    b->SetTransform(ToB2(p), angle * kDegToRad);
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
    // A piece placed before it ever moved (a level item set to its pose after it was made) takes its
    // self-configured joints along: they were made where the template stood.
    if (!stepped_)
        for (Joint2D* j : gameObject()->GetComponents<Joint2D>())
            if (j->autoConfigureConnectedAnchor()) j->Recreate();
}

// A null pointer leaves that part of the transform as it is.
void Rigidbody2D::WriteTransform(const Vec2* p, const float* degrees) {
    // Colliders that were in step with the body stay so; one moved by the game meanwhile is still seen.
    for (Collider2D* c : colliders_) c->NoteInSync();
    if (p && degrees) transform()->SetPositionAndRotation(*p, *degrees);
    else if (p) transform()->SetPosition(*p);
    else if (degrees) transform()->SetRotation(*degrees);
    // Taken after the write, so the body's own update is not mistaken for a move by the game.
    if (body_) syncedVersion_ = transform()->version();
    for (Collider2D* c : colliders_) c->KeepInSync();
}

}  // namespace Engine
