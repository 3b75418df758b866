/*
 * Drives dynamic bodies along the surface of this object's colliders by closing a share of their
 * speed gap with an impulse. Enabling puts the component in the world's effector list and
 * disabling takes it out, with registered_ guarding both; Apply then works from the contacts the
 * step left behind.
 */
#include "engine/physics/SurfaceEffector2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/WorldState.h"

namespace Engine {

SurfaceEffector2D::~SurfaceEffector2D() { OnDisable(); }

void SurfaceEffector2D::OnEnable() {
    // A second entry in the list would drive bodies twice per step.
    if (registered_) return;
    PhysicsWorld::Get().state().effectors.push_back(this);
    registered_ = true;
}

void SurfaceEffector2D::OnDisable() {
    if (!registered_) return;
    if (auto* w = PhysicsWorld::Current()) {
        auto& list = w->state().effectors;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    registered_ = false;
}

void SurfaceEffector2D::Apply() {
    if (!isActiveAndEnabled() || !std::isfinite(speed) || !std::isfinite(forceScale)) return;
    // A share above 1 would overshoot the target speed.
    float scale = std::clamp(forceScale, 0.0f, 1.0f);
    std::vector<b2Body*> driven;  // each body once per step, by its first contact
    for (Collider2D* collider : gameObject()->GetComponents<Collider2D>()) {
        for (PhysicsFixture* pf : collider->fixtures()) {
            b2Fixture* f = ToB2(pf);
            if (f->IsSensor()) continue;
            for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
                b2Contact* c = e->contact;
                if (!c->IsTouching() || c->GetManifold()->pointCount == 0) continue;
                // The list holds contacts of the whole body, so those of its other fixtures are
                // skipped.
                bool selfIsA = c->GetFixtureA() == f;
                if (!selfIsA && c->GetFixtureB() != f) continue;
                b2Fixture* otherFixture = selfIsA ? c->GetFixtureB() : c->GetFixtureA();
                b2Body* other = otherFixture->GetBody();
                if (otherFixture->IsSensor() || other->GetType() != b2_dynamicBody) continue;
                if (std::find(driven.begin(), driven.end(), other) != driven.end()) continue;
                if (useColliderMask) {
                    Collider2D* oc = ColliderOf(otherFixture);
                    if (!oc || !(colliderMask & Layers::Bit(oc->gameObject()->layer()))) continue;
                }
                driven.push_back(other);
                b2WorldManifold wm;
                c->GetWorldManifold(&wm);
                // Box2D's normal points from A to B; flip it if needed so it leads away from the
                // belt.
                b2Vec2 outward = selfIsA ? wm.normal : -wm.normal;
                // On top of a belt, outward (0, 1) gives (1, 0), to the right.
                b2Vec2 tangent(outward.y, -outward.x);  // clockwise round the surface
                b2Vec2 point = wm.points[0];
                b2Vec2 relative = other->GetLinearVelocity() - f->GetBody()->GetLinearVelocityFromWorldPoint(point);
                float gap = speed - b2Dot(relative, tangent);
                // Applying an impulse wakes the body, so one already at speed is left alone.
                if (std::fabs(gap) < 1e-4f) continue;
                // Mass cancels out: a gap of 1.5 at scale 0.1 adds 0.15 units/s to any body.
                other->ApplyLinearImpulseToCenter(other->GetMass() * gap * scale * tangent, true);
            }
        }
    }
}

}  // namespace Engine
