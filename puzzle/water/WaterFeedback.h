#pragma once
#include "engine/audio/AudioClip.h"

namespace Water {

// Sound effects are muted in the settings (false when the service host is not running).
bool SfxMuted();
// Plays a one-shot effect through the audio manager unless effects are muted; a null clip is silent.
void PlayEffect(const Engine::AudioClipRef& clip);
// A haptic pulse of the given strength when the service host runs.
void HapticPulse(float strength);

}  // namespace Water
