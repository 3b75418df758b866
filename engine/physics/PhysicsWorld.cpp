/*
 * Runs the Box2D world in fixed steps and turns its contacts into enter, stay and exit notices for
 * handler components. A step applies deferred rebuilds and moved transforms, lets Box2D solve,
 * then compares the touching pairs with those of the step before. The notices wait in the shared
 * WorldState until AfterFixedStep, so handlers run outside Box2D's step. WorldState is also
 * Box2D's filter and listener: during a step it disables resting contacts ahead of the continuous
 * pass, and FixedStep enables them again afterwards.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/CollisionHandler2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/SurfaceEffector2D.h"
#include "engine/physics/internal/WorldState.h"

namespace Engine {
namespace {
PhysicsWorld* currentWorld = nullptr;

// Orders by the lower id, then the higher: (2, 9) comes before (3, 4). MergeAndDiff walks two
// lists side by side and needs both in this order.
bool recordLess(const ContactRecord& a, const ContactRecord& b) {
    return a.idA != b.idA ? a.idA < b.idA : a.idB < b.idB;
}
bool sameKey(const ContactRecord& a, const ContactRecord& b) { return a.idA == b.idA && a.idB == b.idB; }

}  // namespace

// ---- WorldState ----

WorldState::WorldState() {
    world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    world->SetContactFilter(this);
    world->SetDestructionListener(this);
    world->SetContactListener(this);
    world->SetAllowSleeping(true);
    b2BodyDef def;
    def.type = b2_staticBody;
    ground = world->CreateBody(&def);
    // All bits set: until the matrix is changed, every layer collides with every other.
    layerMatrix.fill(0xffffffffu);
}

// Creates the body, but first swaps in a fresh world when only the ground is left of a used one,
// which drops what the old world still held, such as its broad-phase tree. The swap frees the old
// ground body too, so no pointer to it may be kept across this call. World settings have to be
// copied one by one, or they fall back to Box2D's defaults.
b2Body* WorldState::CreateBody(const b2BodyDef& def) {
    // held means a body was made since this world began, so an unused world is not replaced. A
    // locked world is in the middle of Step and must not be freed.
    if (held && world->GetBodyCount() == 1 && world->GetJointCount() == 0 && !world->IsLocked()) {
        auto fresh = std::make_unique<b2World>(world->GetGravity());
        fresh->SetContactFilter(this);
        fresh->SetDestructionListener(this);
        fresh->SetContactListener(this);
        fresh->SetAllowSleeping(world->GetAllowSleeping());
        fresh->SetWarmStarting(world->GetWarmStarting());
        fresh->SetContinuousPhysics(world->GetContinuousPhysics());
        fresh->SetSubStepping(world->GetSubStepping());
        world->SetDestructionListener(nullptr);
        world->SetContactListener(nullptr);
        world = std::move(fresh);
        b2BodyDef anchor;
        anchor.type = b2_staticBody;
        ground = world->CreateBody(&anchor);
        held = false;
    }
    held = true;
    return world->CreateBody(&def);
}

WorldState::~WorldState() {
    world->SetDestructionListener(nullptr);
    world->SetContactListener(nullptr);
    world.reset();
}

namespace {
// An edge or a chain (a balloon's shell) has no inside to push a pressed body back out of: its
// contacts stay in the continuous pass.
bool thinAsNothing(b2Contact* c) {
    auto thin = [](b2Fixture* f) { return f->GetType() == b2Shape::e_edge || f->GetType() == b2Shape::e_chain; };
    return thin(c->GetFixtureA()) || thin(c->GetFixtureB());
}
}  // namespace

// Box2D calls this for a contact once its island is solved and the bodies are moved. For the
// regular islands that is before the continuous pass: the travel of this step is known, and a
// contact can still be left out of that pass. The first call in a step marks the bodies that touch
// pieces.
void WorldState::PostSolve(b2Contact* contact, const b2ContactImpulse*) {
    if (markedStep != stepCount) {
        markedStep = stepCount;
        MarkPieceContacts();
    }
    LeaveOutResting(contact->GetFixtureA()->GetBody());
    LeaveOutResting(contact->GetFixtureB()->GetBody());
}

void WorldState::MarkPieceContacts() {
    // The contacts do not change while the islands are solved: the few bodies that touch a piece are
    // found from the pieces' side once, so that the many others need not walk their contacts.
    for (b2Body* b = world->GetBodyList(); b; b = b->GetNext()) {
        // Pieces are the static and kinematic bodies. The step number stamped on the dynamic side
        // goes stale by itself at the next step, so no flag has to be cleared.
        if (b->GetType() == b2_dynamicBody) continue;
        for (b2ContactEdge* e = b->GetContactList(); e; e = e->next)
            if (e->other->GetType() == b2_dynamicBody)
                if (Rigidbody2D* owner = BodyOwnerOf(e->other)) owner->pieceContactStep = stepCount;
    }
}

// Disables a body's contacts with pieces it hardly moved against, so that the continuous pass
// skips them. leftOutStep lets a body be judged once per step, at its first reported contact.
void WorldState::LeaveOutResting(b2Body* body) {
    if (body->GetType() != b2_dynamicBody) return;
    Rigidbody2D* owner = BodyOwnerOf(body);
    if (!owner || owner->continuousResting() || owner->leftOutStep == stepCount) return;
    owner->leftOutStep = stepCount;
    if (owner->pieceContactStep != stepCount) return;
    // Its island is solved: how far it moved this step, pushed out of overlaps included.
    const b2Vec2 moved = body->GetWorldCenter() - ToB2(owner->stepStart);
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        // Passing over disabled contacts also keeps them out of restingContacts, which would
        // otherwise enable them after the step.
        if (e->other->GetType() == b2_dynamicBody || !c->IsEnabled() || thinAsNothing(c)) continue;
        // Too little against the piece to pass through it: the pass has nothing to catch.
        if ((moved - stepDt * e->other->GetLinearVelocity()).Length() >= kRestingTravel) continue;
        // Travel counts relative to the piece: on a platform rising at 3 units/s with a step of
        // 0.02 s, a body carried up by 0.06 has moved 0 against it and is left out.
        c->SetEnabled(false);
        restingContacts.push_back(c);
    }
}

// Box2D enables a contact by itself only when it updates it, and it does not update contacts
// between sleeping bodies, so the step undoes its own change.
void WorldState::RestoreRestingContacts() {
    for (b2Contact* c : restingContacts) c->SetEnabled(true);
    restingContacts.clear();
}

// Tests one bit of a row: layers 3 and 5 collide when bit 5 of layerMatrix[3] is set. A layer
// outside 0 to 31 collides with everything, which also keeps the index and the shift in range.
// Only layerA's row is read, so the matrix must be symmetric for the answer not to depend on
// fixture order.
bool WorldState::collides(int layerA, int layerB) const {
    if (layerA < 0 || layerA >= 32 || layerB < 0 || layerB >= 32) return true;
    return (layerMatrix[static_cast<size_t>(layerA)] >> layerB) & 1u;
}

bool WorldState::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    if (!collides(LayerOf(a), LayerOf(b))) return false;
    // A contact made during the step (after the islands, or in the continuous pass) is marked as the
    // pieces' contacts were at its start.
    b2Body* ba = a->GetBody();
    b2Body* bb = b->GetBody();
    // Exactly one dynamic side means a body meets a piece. Without this stamp LeaveOutResting
    // would pass over a body whose first piece contact appears after MarkPieceContacts has run.
    if ((ba->GetType() == b2_dynamicBody) != (bb->GetType() == b2_dynamicBody))
        if (Rigidbody2D* owner = BodyOwnerOf(ba->GetType() == b2_dynamicBody ? ba : bb)) owner->pieceContactStep = stepCount;
    return true;
}

// Has to run right before Step: belt contacts must lose friction and bounce before they are
// solved, and the approach velocities are gone afterwards.
void WorldState::PrepareStep() {
    for (SurfaceEffector2D* e : effectors) {
        if (!e->isActiveAndEnabled() || (e->useFriction && e->useBounce)) continue;
        for (Collider2D* collider : e->gameObject()->GetComponents<Collider2D>())
            for (PhysicsFixture* pf : collider->fixtures()) {
                b2Fixture* f = ToB2(pf);
                for (b2ContactEdge* edge = f->GetBody()->GetContactList(); edge; edge = edge->next) {
                    b2Contact* c = edge->contact;
                    // The list belongs to the body, which may carry other fixtures too; their
                    // contacts are passed over.
                    if (c->GetFixtureA() != f && c->GetFixtureB() != f) continue;
                    // A belt moves bodies itself: its own friction and bounce would fight it.
                    if (!e->useFriction) c->SetFriction(0);
                    if (!e->useBounce) c->SetRestitution(0);
                }
            }
    }
    // By the time GatherContacts sees a new pair, the solver has changed its velocities: a body
    // landing at 5 units/s may be close to 0. The value from before the step is kept here for
    // Record to look up.
    beginVelocities.clear();
    for (Collider2D* listener : listeners)
        for (PhysicsFixture* pf : listener->fixtures()) {
            b2Fixture* f = ToB2(pf);
            for (b2ContactEdge* edge = f->GetBody()->GetContactList(); edge; edge = edge->next) {
                b2Contact* c = edge->contact;
                if (c->IsTouching() || (c->GetFixtureA() != f && c->GetFixtureB() != f)) continue;
                b2Fixture* fa = c->GetFixtureA();
                b2Fixture* fb = c->GetFixtureB();
                b2Vec2 v = fa->GetBody()->GetLinearVelocity() - fb->GetBody()->GetLinearVelocity();
                beginVelocities.push_back({c, fa, fb, FromB2(v)});
            }
        }
}

// Box2D calls this for a joint it destroys along with one of its bodies. The component has to drop
// its pointer, which is about to dangle.
void WorldState::SayGoodbye(b2Joint* joint) {
    if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) j->ForgetJoint();
}

void WorldState::GatherContacts() {
    current.clear();
    // Sorted by address for the binary search in Record. std::less orders unrelated pointers too,
    // which a plain < does not promise.
    std::sort(beginVelocities.begin(), beginVelocities.end(),
              [](const BeginVelocity& a, const BeginVelocity& b) { return std::less<b2Contact*>()(a.contact, b.contact); });
    // Only contacts of colliders that take notices matter: walk their bodies' contacts, not the world's.
    for (Collider2D* listener : listeners) {
        for (PhysicsFixture* pf : listener->fixtures()) {
            b2Fixture* f = ToB2(pf);
            for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
                b2Contact* c = e->contact;
                if (!c->IsTouching() || (c->GetFixtureA() != f && c->GetFixtureB() != f)) continue;
                Collider2D* other = ColliderOf(c->GetFixtureA() == f ? c->GetFixtureB() : c->GetFixtureA());
                // Drops fixtures without a collider and a collider's contacts with itself. Record
                // uses both colliders without checking them again.
                if (!other || other == listener) continue;
                // A pair of two listeners is taken once, from its older side.
                if (other->WantsNotices() && other->instanceId() < listener->instanceId()) continue;
                Record(c);
            }
        }
    }
    std::stable_sort(current.begin(), current.end(), recordLess);
    MergeAndDiff();
}

// Puts the collider with the lower id on side a, so a pair keeps one key whichever way round Box2D
// holds it: fixtures of colliders 9 and 4 give idA 4 and idB 9. The normal runs from a to b and
// the velocity is a's minus b's, so both change sign when the sides are swapped.
void WorldState::Record(b2Contact* c) {
    {
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        Collider2D* ca = ColliderOf(fa);
        Collider2D* cb = ColliderOf(fb);
        ContactRecord r;
        r.trigger = fa->IsSensor() || fb->IsSensor();
        r.awake = fa->GetBody()->IsAwake() || fb->GetBody()->IsAwake();
        bool flip = ca->instanceId() > cb->instanceId();
        r.idA = flip ? cb->instanceId() : ca->instanceId();
        r.idB = flip ? ca->instanceId() : cb->instanceId();
        r.a = flip ? cb : ca;
        r.b = flip ? ca : cb;
        // Box2D computes no contact points for sensors, so a trigger record goes without normal,
        // points and velocity.
        if (!r.trigger) {
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            int n = std::min(c->GetManifold()->pointCount, 2);
            r.normal = flip ? -FromB2(wm.normal) : FromB2(wm.normal);
            for (int i = 0; i < n; ++i) {
                r.points[static_cast<size_t>(i)] = FromB2(wm.points[i]);
                r.separations[static_cast<size_t>(i)] = wm.separations[i];
            }
            r.pointCount = n;
            b2Vec2 p = n > 0 ? wm.points[0] : fa->GetBody()->GetWorldCenter();
            Vec2 v = FromB2(fa->GetBody()->GetLinearVelocityFromWorldPoint(p) - fb->GetBody()->GetLinearVelocityFromWorldPoint(p));
            // A pair that met in this step keeps the velocities from before it.
            auto it = std::lower_bound(beginVelocities.begin(), beginVelocities.end(), c,
                                       [](const BeginVelocity& b, b2Contact* key) { return std::less<b2Contact*>()(b.contact, key); });
            // Box2D can reuse the address of a contact freed during the step, so the fixtures have
            // to match as well as the pointer.
            if (it != beginVelocities.end() && it->contact == c && it->a == fa && it->b == fb) v = it->velocity;
            r.relativeVelocity = flip ? -v : v;
        }
        current.push_back(r);
    }
}

void WorldState::MergeAndDiff() {
    // A pair of colliders may touch through several fixtures: one record per pair.
    size_t w = 0;
    for (size_t i = 0; i < current.size(); ++i) {
        // Sorting put equal keys next to each other, so comparing with the last kept record is
        // enough. w never passes i, so no unread record is overwritten.
        if (w > 0 && sameKey(current[w - 1], current[i])) {
            ContactRecord& into = current[w - 1];
            const ContactRecord& from = current[i];
            into.awake = into.awake || from.awake;
            // The pair is a trigger only if all its contacts are; a single solid one makes it a
            // collision.
            into.trigger = into.trigger && from.trigger;
            // A merged record takes at most four points: two contacts with two points each fill
            // it, and further points are dropped.
            for (int k = 0; k < from.pointCount && into.pointCount < 4; ++k) {
                into.points[static_cast<size_t>(into.pointCount)] = from.points[static_cast<size_t>(k)];
                into.separations[static_cast<size_t>(into.pointCount)] = from.separations[static_cast<size_t>(k)];
                ++into.pointCount;
            }
            continue;
        }
        current[w++] = current[i];
    }
    current.resize(w);

    size_t i = 0, j = 0;
    // Walks both sorted lists at once. With previous (1,2), (3,4) and current (1,2), (5,6), the
    // equal keys give a stay, then (3,4) is smaller than (5,6) and gives an exit, and (5,6) is
    // left over as an enter.
    while (i < previous.size() || j < current.size()) {
        if (j >= current.size() || (i < previous.size() && recordLess(previous[i], current[j]))) {
            notices.push_back({NoticeKind::Exit, previous[i++]});
        } else if (i >= previous.size() || recordLess(current[j], previous[i])) {
            notices.push_back({NoticeKind::Enter, current[j++]});
        } else {
            // Resting pairs whose bodies both sleep get no stay notices.
            if (current[j].awake) notices.push_back({NoticeKind::Stay, current[j]});
            ++i;
            ++j;
        }
    }
    // This step's pairs become the base of the next comparison; GatherContacts clears the list
    // swapped into current.
    previous.swap(current);
}

// ---- PhysicsWorld ----

PhysicsWorld* PhysicsWorld::Install(Runtime& runtime) {
    if (auto* existing = runtime.system<PhysicsWorld>()) return existing;
    return runtime.AddSystem(std::make_unique<PhysicsWorld>());
}

PhysicsWorld* PhysicsWorld::Current() { return currentWorld; }

PhysicsWorld& PhysicsWorld::Get() {
    if (currentWorld) return *currentWorld;
    return *Install(Runtime::Get());
}

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<WorldState>()) {
    if (currentWorld) Log::Warning("A second physics world was made; the new one takes over.");
    currentWorld = this;
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world must not reach into it any more.
    for (Rigidbody2D* rb : state_->bodies) rb->ForgetWorld();
    for (Collider2D* c : state_->colliders) c->ForgetWorld();
    for (Joint2D* j : state_->joints) j->ForgetWorld();
    for (SurfaceEffector2D* e : state_->effectors) e->ForgetWorld();
    DetachPhysicsDebugDraw(state_->debugOverlay);
    state_.reset();
    // A world made later may have taken over, and it must stay current when the older one goes.
    if (currentWorld == this) currentWorld = nullptr;
}

bool PhysicsWorld::locked() const { return state_->world->IsLocked(); }

// Box2D does not allow bodies or fixtures to be made or destroyed while it steps. True tells the
// caller to leave the work to FlushDeferred, which skips a component that is gone by then.
bool PhysicsWorld::DeferIfLocked(Component* component) {
    if (!locked()) return false;
    state_->deferred.emplace_back(component);
    return true;
}

void PhysicsWorld::FlushDeferred() {
    // Moved out first, so a component deferred again during the loop lands in the new list and
    // waits for the next flush, instead of growing the list being walked.
    auto list = std::move(state_->deferred);
    state_->deferred.clear();
    for (auto& ref : list) {
        Component* c = ref.get();
        if (!c) continue;
        if (auto* col = dynamic_cast<Collider2D*>(c)) col->Rebuild();
        else if (auto* rb = dynamic_cast<Rigidbody2D*>(c)) rb->Refresh();
    }
}

void PhysicsWorld::SyncTransforms() {
    WorldState& s = *state_;
    for (size_t i = 0; i < s.bodies.size(); ++i) {
        Rigidbody2D* rb = s.bodies[i];
        // A differing version means the transform changed since the body last matched it; the
        // other bodies are left alone.
        if (rb->transform()->version() != rb->syncedVersion()) rb->SyncFromTransform();
    }
    // Rebuilt at each sync and then read by PrepareStep and GatherContacts, so both work on the
    // same set of colliders.
    s.listeners.clear();
    for (size_t i = 0; i < s.colliders.size(); ++i) {
        Collider2D* c = s.colliders[i];
        c->SyncFromTransform();
        if (c->WantsNotices()) s.listeners.push_back(c);
    }
    if (s.refilterAll) {
        s.refilterAll = false;
        for (Collider2D* c : s.colliders)
            for (PhysicsFixture* f : c->fixtures()) ToB2(f)->Refilter();
    }
}

void PhysicsWorld::FixedStep(float dt) {
    WorldState& s = *state_;
    FlushDeferred();
    SyncTransforms();
    for (size_t i = 0; i < s.joints.size(); ++i) s.joints[i]->EnsureCreated();
    for (Rigidbody2D* rb : s.bodies) rb->BeforeStep(dt);
    // Taken after the sync, so a transform that was set elsewhere does not count as travel in this
    // step. LeaveOutResting does not read it for bodies with continuousResting.
    for (Rigidbody2D* rb : s.bodies)
        if (!rb->continuousResting() && rb->body()) rb->stepStart = FromB2(ToB2(rb->body())->GetWorldCenter());
    s.PrepareStep();
    // Counted up before Step, because the callbacks inside it stamp bodies with this number and
    // compare against it.
    ++s.stepCount;
    s.stepDt = dt;
    s.world->Step(dt, kVelocityIterations, kPositionIterations);
    // Comes straight after Step: the list holds raw contact pointers, which would dangle if a body
    // or fixture were destroyed first.
    s.RestoreRestingContacts();
    for (Rigidbody2D* rb : s.bodies) rb->AfterStep();
    RunEffectors();
    s.GatherContacts();
}

// Work held back during the step is done first, so handlers meet rebuilt colliders and bodies.
void PhysicsWorld::AfterFixedStep() {
    FlushDeferred();
    DeliverNotices();
}

void PhysicsWorld::RunEffectors() {
    for (size_t i = 0; i < state_->effectors.size(); ++i) state_->effectors[i]->Apply();
}

namespace {

// Takes a snapshot, since a handler may add or destroy components while notices go out. The raw
// handler pointer may be used only while the weak reference beside it is still set.
void collectHandlers(GameObject* go, std::vector<std::pair<WeakRef<Component>, CollisionHandler2D*>>& out) {
    if (!go || go->isDestroyed()) return;
    for (auto& c : go->components())
        if (auto* h = dynamic_cast<CollisionHandler2D*>(c.get()); h && !c->isDestroyed()) out.emplace_back(c.get(), h);
}

// Tells one side of a pair about the other: handlers on the collider's own object come first, then
// those on its body's object when that is a different one.
void deliverSide(const Notice& n, bool sideA) {
    Collider2D* self = sideA ? n.record.a.get() : n.record.b.get();
    Collider2D* other = sideA ? n.record.b.get() : n.record.a.get();
    if (!self) return;
    // An exit still reaches a disabled collider, so a handler that was told of the enter also
    // learns of the end.
    if (n.kind != NoticeKind::Exit && !self->isActiveAndEnabled()) return;
    std::vector<std::pair<WeakRef<Component>, CollisionHandler2D*>> handlers;
    collectHandlers(self->gameObject(), handlers);
    if (Rigidbody2D* rb = self->attachedRigidbody(); rb && rb->gameObject() != self->gameObject())
        collectHandlers(rb->gameObject(), handlers);
    if (handlers.empty()) return;

    if (n.record.trigger) {
        for (auto& [ref, h] : handlers) {
            if (!ref) continue;
            WeakRef<Collider2D> otherRef(other);
            switch (n.kind) {
                case NoticeKind::Enter: h->OnTriggerEnter2D(otherRef.get()); break;
                case NoticeKind::Stay: h->OnTriggerStay2D(otherRef.get()); break;
                case NoticeKind::Exit: h->OnTriggerExit2D(otherRef.get()); break;
            }
        }
        return;
    }
    Collision2D col;
    col.collider = other;
    col.otherCollider = self;
    col.rigidbody = other ? other->attachedRigidbody() : nullptr;
    col.otherRigidbody = self->attachedRigidbody();
    // The record holds a's velocity minus b's and a normal from a to b. For a ball (a) landing on
    // a floor (b) these may be (0, -5) and (0, -1): the ball's side gets (0, -5) with normal (0,
    // 1), the floor's side (0, 5) with normal (0, -1).
    col.relativeVelocity = sideA ? n.record.relativeVelocity : -n.record.relativeVelocity;
    if (n.kind != NoticeKind::Exit) {
        Vec2 normal = sideA ? -n.record.normal : n.record.normal;
        for (int i = 0; i < n.record.pointCount; ++i)
            col.contacts.push_back({n.record.points[static_cast<size_t>(i)], normal, col.relativeVelocity,
                                    n.record.separations[static_cast<size_t>(i)]});
    }
    for (auto& [ref, h] : handlers) {
        if (!ref) continue;
        // A handler may have destroyed either side: hand over what still exists.
        WeakRef<Collider2D> selfRef(self), otherRef(other);
        col.collider = otherRef.get();
        col.otherCollider = selfRef.get();
        switch (n.kind) {
            case NoticeKind::Enter: h->OnCollisionEnter2D(col); break;
            case NoticeKind::Stay: h->OnCollisionStay2D(col); break;
            case NoticeKind::Exit: h->OnCollisionExit2D(col); break;
        }
    }
}

}  // namespace

void PhysicsWorld::DeliverNotices() {
    if (state_->notices.empty()) return;
    // Moved out before delivery, so notices queued while handlers run wait for the next delivery
    // and do not disturb this loop.
    std::vector<Notice> notices = std::move(state_->notices);
    state_->notices.clear();
    for (const Notice& n : notices) {
        deliverSide(n, true);
        deliverSide(n, false);
    }
}

bool PhysicsWorld::debugDraw() const { return state_->debugDraw; }

void PhysicsWorld::SetDebugDraw(bool on) {
    if (on == state_->debugDraw) return;
    state_->debugDraw = on;
    if (on) state_->debugOverlay = AttachPhysicsDebugDraw(*this);
    else DetachPhysicsDebugDraw(state_->debugOverlay);
    if (!on) state_->debugOverlay = -1;
}

int PhysicsWorld::bodyCount() const { return state_->world->GetBodyCount() - 1; }  // less the joint anchor

int PhysicsWorld::contactCount() const {
    int n = 0;
    // The world's list also holds pairs whose bounding boxes merely overlap, so touching is
    // checked for each.
    for (b2Contact* c = state_->world->GetContactList(); c; c = c->GetNext())
        if (c->IsTouching()) ++n;
    return n;
}

std::vector<PhysicsDebugOutline> PhysicsWorld::CollectDebugOutlines() const {
    std::vector<PhysicsDebugOutline> out;
    for (b2Body* b = state_->world->GetBodyList(); b; b = b->GetNext()) {
        if (!b->IsEnabled()) continue;
        Color base = b->GetType() == b2_staticBody      ? Color(0.6f, 0.6f, 0.6f)
                     : b->GetType() == b2_kinematicBody ? Color(0.4f, 0.6f, 1.0f)
                                                        : Color(0.4f, 0.9f, 0.4f);
        if (b->GetType() != b2_staticBody && !b->IsAwake()) base = base * Color(0.6f, 0.6f, 0.6f);
        const b2Transform& xf = b->GetTransform();
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            PhysicsDebugOutline o;
            // A sensor is yellow whatever its body's type, and it does not dim when the body
            // sleeps.
            o.color = f->IsSensor() ? Color(1.0f, 0.85f, 0.2f) : base;
            const b2Shape* shape = f->GetShape();
            if (shape->GetType() == b2Shape::e_circle) {
                auto* c = static_cast<const b2CircleShape*>(shape);
                b2Vec2 center = b2Mul(xf, c->m_p);
                // Sixteen points, 22.5 degrees apart: i = 4 is a quarter turn, the top of the
                // circle.
                for (int i = 0; i < 16; ++i) {
                    float a = static_cast<float>(i) * 2 * kPi / 16;
                    o.points.push_back({center.x + c->m_radius * std::cos(a), center.y + c->m_radius * std::sin(a)});
                }
            } else if (shape->GetType() == b2Shape::e_polygon) {
                auto* p = static_cast<const b2PolygonShape*>(shape);
                for (int i = 0; i < p->m_count; ++i) o.points.push_back(FromB2(b2Mul(xf, p->m_vertices[i])));
            } else if (shape->GetType() == b2Shape::e_edge) {
                auto* e = static_cast<const b2EdgeShape*>(shape);
                o.points = {FromB2(b2Mul(xf, e->m_vertex1)), FromB2(b2Mul(xf, e->m_vertex2))};
                o.closed = false;
            } else {
                // Chains end up here and get no outline.
                continue;
            }
            out.push_back(std::move(o));
        }
    }
    return out;
}

}  // namespace Engine
