/*
 * Holds a body kinematic from Awake until Simulate makes it dynamic.
 */
#include "puzzle/items/SleepStart.h"

namespace Water::Items {

void SleepStart::Describe(Engine::TypeBuilder& t) { t.Field("rb", &SleepStart::rb); }

void SleepStart::Awake() {
    if (rb) return;
    rb = GetComponent<Engine::Rigidbody2D>();
    if (rb) rb->SetBodyType(Engine::RigidbodyType2D::Kinematic);
}

// Looks the body up on demand, so Simulate also works when Awake found none or has not run.
Engine::Rigidbody2D* SleepStart::body() {
    if (!rb) rb = GetComponent<Engine::Rigidbody2D>();
    return rb;
}

void SleepStart::Simulate() {
    if (Engine::Rigidbody2D* b = body()) b->SetBodyType(Engine::RigidbodyType2D::Dynamic);
}

}  // namespace Water::Items
