/*
 * Plays water sounds and haptics through optional singletons: without a host, sounds count as
 * unmuted and haptics do nothing; without an audio manager, sounds are dropped.
 */
#include "puzzle/water/WaterFeedback.h"

#include "foundation/audio/AudioManager.h"
#include "foundation/host/QelController.h"

namespace Water {

bool SfxMuted() {
    auto* host = Qel::QelController::Instance();
    return host && host->IsSFXMuted();
}

void PlayEffect(const Engine::AudioClipRef& clip) {
    if (!clip || SfxMuted()) return;
    if (auto* audio = Dorvel::AudioManager::Instance()) audio->Play(clip);
}

void HapticPulse(float strength) {
    if (auto* host = Qel::QelController::Instance()) host->TriggerTaptic(strength);
}

}  // namespace Water
