#pragma once
#include "engine/audio/AudioClip.h"

namespace Water::Items {

// Plays a one-shot item sound through the audio manager; a missing clip plays nothing.
void PlayItemSound(const Engine::AudioClipRef& clip);

}  // namespace Water::Items
