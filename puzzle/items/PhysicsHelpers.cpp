/*
 * Small components that watch contacts, time, input or height and react by raising an event or
 * removing their object. They act on their own object and know nothing of the listeners. Where an
 * object is both announced and removed, the event comes first, so listeners still find it in
 * place.
 */
#include "puzzle/items/PhysicsHelpers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "foundation/pools/Spawner.h"
#include "puzzle/items/HotItem.h"

namespace Water::Items {
namespace {

// Looks for HotItem on the very object of the other collider, not on its parents.
bool TouchesHot(const Engine::Collision2D& collision) {
    return collision.collider && collision.collider->GetComponent<HotItem>() != nullptr;
}

}  // namespace

void FlipGlass::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    if (TouchesHot(collision)) onCollided.Invoke();
}

void FlipGlass::OnCollisionStay2D(const Engine::Collision2D& collision) {
    if (TouchesHot(collision)) onStick.Invoke();
}

void ParticleTimer::Describe(Engine::TypeBuilder& t) { t.Field("duration", &ParticleTimer::duration); }

// OnEnable refills the time left, so a pooled effect starts a full run each time it is activated.
// Without a spawner the object stays and the call is tried again next frame.
void ParticleTimer::Update() {
    currentDuration -= Engine::Time::deltaTime();
    if (currentDuration > 0) return;
    if (auto* spawner = Dorvel::Spawner::Instance()) spawner->UnSpawn(gameObject());
}

void RemoveOnTouch::Update() {
    if (!Engine::Input::GetMouseButtonDown(0)) return;
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return;
    Engine::Vec2 point = camera->ScreenToWorldPoint(Engine::Input::mousePosition());
    // A ray of zero direction tests just the pressed point instead of sweeping along a line.
    Engine::RaycastHit2D hit = Engine::Physics2D::Raycast(point, {0, 0}, Engine::Physics2D::kInfinity,
                                                          Engine::Physics2D::kDefaultRaycastLayers);
    // If the hit belongs to another object, the press is ignored, even where this object's
    // collider lies under the same point.
    if (!hit || hit.collider->gameObject() != gameObject()) return;
    // Must precede the destruction, since OnDestroy drops all listeners.
    onRemoved.Invoke();
    Engine::Destroy(gameObject());
}

void Rigidbody2DStopper::Describe(Engine::TypeBuilder& t) {
    t.Field("destroyOnDisabled", &Rigidbody2DStopper::destroyOnDisabled)
        .Field("unSpawnOnDisabled", &Rigidbody2DStopper::unSpawnOnDisabled);
}

// Turns simulation back on, undoing an earlier stop when the object is used again.
void Rigidbody2DStopper::OnEnable() {
    rb = GetComponent<Engine::Rigidbody2D>();
    if (rb) rb->SetSimulated(true);
}

void Rigidbody2DStopper::Update() {
    if (!rb || !enabled()) return;
    // A body exactly at -9 still counts as inside.
    if (rb->position().y >= kFloor) return;
    rb->SetSimulated(false);
    // Disabling comes before the event, so the enabled() test at the top keeps later updates from
    // raising it again.
    SetEnabled(false);
    onDisabled.Invoke();
    // Destroying wins when both flags are set; with neither, the object stays, stopped.
    if (destroyOnDisabled) Engine::Destroy(gameObject());
    else if (unSpawnOnDisabled)
        if (auto* spawner = Dorvel::Spawner::Instance()) spawner->UnSpawn(gameObject());
}

}  // namespace Water::Items
