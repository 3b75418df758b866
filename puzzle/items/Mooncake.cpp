/*
 * Runs the mooncake's life from falling to eaten or lost, and the tutorial caption shown with it.
 * Both physics callbacks lead to Touch, which binds the cake to one glass and takes it out of the
 * physics; from then on Update moves and shrinks it by hand. The state leaves Idle once, to Eaten
 * or Fallen, and the object is deactivated at that moment. The caption hides itself on the draw
 * controller's first onDrawBegin.
 */
#include "puzzle/items/Mooncake.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody2D.h"
#include "foundation/localization/Localization.h"
#include "puzzle/drawing/DrawController.h"
#include "puzzle/items/WorldText.h"
#include "puzzle/water/Glass.h"

namespace Water::Items {

void Mooncake::Describe(Engine::TypeBuilder& t) {
    t.Field("rb", &Mooncake::rb).Field("collider", &Mooncake::collider);
}

void Mooncake::Start() {
    if (!rb) rb = GetComponent<Engine::Rigidbody2D>();
    if (!collider) collider = GetComponent<Engine::Collider2D>();
    state = State::Idle;
}

void Mooncake::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    if (collision.collider) Touch(collision.collider->gameObject());
}

void Mooncake::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (other) Touch(other->gameObject());
}

// The glass's marker if it has one, else the glass's own position. Without a glass it is the
// cake's own position, which makes the distance zero.
Engine::Vec2 Mooncake::Mouth() const {
    Glass* g = glass_.get();
    if (!g) return transform()->position();
    if (g->mouthMarker) return g->mouthMarker->transform()->position();
    return g->transform()->position();
}

// Only the first glass counts: once glass_ is set, later contacts are ignored. The name is tested
// on the collider's object, while the Glass component may sit on a parent.
void Mooncake::Touch(Engine::GameObject* other) {
    if (glass_.get() || state != State::Idle || !other || other->name() != kGlassName) return;
    Glass* g = other->GetComponentInParent<Glass>();
    if (!g) return;
    glass_ = g;
    g->ForceEating();
    // Needs glass_ to be set already, because Mouth() reads it. Distance and scale are kept as the
    // reference from which Update derives the shrinking.
    startDistance = Engine::Vec2::Distance(transform()->position(), Mouth());
    startScale_ = transform()->localScale();
    // With the body out of the simulation, gravity and contacts no longer compete with the
    // positions Update sets.
    if (rb) {
        rb->SetBodyType(Engine::RigidbodyType2D::Kinematic);
        rb->SetSimulated(false);
    }
    if (collider) collider->SetEnabled(false);
}

void Mooncake::Update() {
    if (state != State::Idle) return;
    if (glass_.get()) {
        Engine::Vec2 at = transform()->position();
        Engine::Vec2 mouth = Mouth();
        // Measured before this frame's move. With a mouth at rest, each frame leaves 0.91 of the
        // distance, so the factor runs 1, 0.91, 0.83 and so on, and first drops below 0.05 after
        // 32 moves. The step is per frame, not scaled by time.
        float d = Engine::Vec2::Distance(at, mouth);
        transform()->SetPosition(at + (mouth - at) * kGlide);
        // A cake that touched the glass right at its mouth has no way left to go: it is eaten now.
        float factor = startDistance > 1e-4f ? d / startDistance : 0.0f;
        transform()->SetLocalScale(startScale_ * factor);
        if (factor < kEatenScale) {
            state = State::Eaten;
            gameObject()->SetActive(false);
            return;
        }
    }
    if (transform()->position().y < kFallenY) {
        state = State::Fallen;
        gameObject()->SetActive(false);
    }
}

void TutorialMooncake1::Describe(Engine::TypeBuilder& t) { t.Field("text", &TutorialMooncake1::text); }

void TutorialMooncake1::Start() {
    if (!text) text = GetComponentInChildren<WorldText>(true);
    if (text) text->SetText(Dorvel::Localization::GetText(kTextId));
    // Without a draw controller there is nothing to listen to, and the caption stays visible.
    if (auto* draw = DrawController::Instance()) {
        listener_ = draw->onDrawBegin.AddListener(this, [this] { OnDrawBegin(); });
        listening_ = true;
    }
}

void TutorialMooncake1::OnDrawBegin() {
    gameObject()->SetActive(false);
    if (auto* draw = DrawController::Instance(); draw && listening_) draw->onDrawBegin.RemoveListener(listener_);
    listening_ = false;
}

// Covers a caption destroyed before any stroke; listening_ keeps a listener that OnDrawBegin
// already removed from being removed twice.
void TutorialMooncake1::OnDestroy() {
    if (auto* draw = DrawController::Instance(); draw && listening_) draw->onDrawBegin.RemoveListener(listener_);
    listening_ = false;
}

}  // namespace Water::Items
