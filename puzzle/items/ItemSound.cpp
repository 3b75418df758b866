/*
 * Forwards a clip to the audio manager and stays silent when there is no manager.
 */
#include "puzzle/items/ItemSound.h"

#include "foundation/audio/AudioManager.h"

namespace Water::Items {

void PlayItemSound(const Engine::AudioClipRef& clip) {
    if (!clip) return;
    if (auto* audio = Dorvel::AudioManager::Instance()) audio->Play(clip);
}

}  // namespace Water::Items
