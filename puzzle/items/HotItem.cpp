/*
 * Turns drops that collide with a hot surface into steam and plays a spaced hiss. The physics
 * callback forwards to the virtual OnContact, which notifies listeners before it filters by tag,
 * so they also receive objects that are not drops. The spacing limits only the sound: drops
 * evaporate during it as well.
 */
#include "puzzle/items/HotItem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/host/QelController.h"
#include "puzzle/items/Record.h"
#include "puzzle/items/SurfaceEffects.h"

namespace Water::Items {
namespace {

bool SoundEffectsMuted() {
    auto* host = Qel::QelController::Instance();
    return host && host->IsSFXMuted();
}

}  // namespace

void HotItem::Describe(Engine::TypeBuilder& t) { t.Field("audioSource", &HotItem::audioSource); }

void HotItem::OnCollisionEnter2D(const Engine::Collision2D& collision) { OnContact(collision); }

void HotItem::OnContact(const Engine::Collision2D& collision) {
    Engine::GameObject* other = collision.gameObject();
    onContact.Invoke(other);
    // A drop already returned this step still turns to steam: it touched the surface.
    if (!other || other->isDestroyed() || !other->CompareTag("Drop")) return;
    Engine::Vec2 point = collision.contactCount() > 0 ? collision.GetContact(0).point : other->transform()->position();
    EvaporateDrop(*other, point);

    float now = static_cast<float>(Engine::Time::time());
    // lastAudioPlayTime starts at minus the spacing, so even a contact at time 0 hisses: 0 + 0.5
    // is not below 0.5.
    if (now - lastAudioPlayTime < kHissSpacing) return;
    if (!SoundEffectsMuted() && audioSource) {
        // One generator serves all hot surfaces.
        static Engine::Random random = Engine::Random::Stream("hiss");
        audioSource->SetVolume(random.Range(0.6f, 1.0f));
        audioSource->SetPitch(random.Range(0.8f, 1.2f));
        audioSource->Play();
    }
    lastAudioPlayTime = now;
}

}  // namespace Water::Items
