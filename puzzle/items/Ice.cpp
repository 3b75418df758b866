/*
 * Freezes drops on contact and crackles for those that really froze. The colour and the time of
 * the last sound are static and shared by all pieces: a new colour reaches a piece when it is next
 * enabled, and one crackle holds back the others for a moment.
 */
#include "puzzle/items/Ice.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/host/QelController.h"
#include "puzzle/items/SurfaceEffects.h"

namespace Water::Items {

void Ice::Describe(Engine::TypeBuilder& t) {
    t.Field("spriteRenderer", &Ice::spriteRenderer).Field("audioSource", &Ice::audioSource).Field("audioClips", &Ice::audioClips);
}

void Ice::OnEnable() {
    if (spriteRenderer) spriteRenderer->color = {color.r, color.g, color.b, kAlpha};
}

void Ice::OnCollisionEnter2D(const Engine::Collision2D& collision) {
    Engine::GameObject* other = collision.gameObject();
    if (!other || other->isDestroyed() || !other->CompareTag("Drop") || !other->activeInHierarchy()) return;
    if (!FreezeDrop(*other)) return;

    auto* host = Qel::QelController::Instance();
    if (host && host->IsSFXMuted()) return;
    double now = Engine::Time::time();
    // Returning before sfxDelay is set means that a contact without a sound does not use up the
    // spacing.
    if (now - sfxDelay <= kSoundSpacing || audioClips.empty() || !audioSource) return;
    static Engine::Random random = Engine::Random::Stream("ice");
    audioSource->PlayOneShot(audioClips[static_cast<size_t>(random.Range(0, static_cast<int>(audioClips.size())))]);
    sfxDelay = now;
}

}  // namespace Water::Items
