/*
 * Plays clips by starting voices in the runtime's AudioSystem and keeping their ids: one main
 * voice for the source's clip and a list for the one-shots, where id 0 means no voice. Volume and
 * mute changes are pushed to the held voices at once, while clip, pitch and loop are handed over
 * when a voice starts. Disabling or destroying the source stops all its voices, and enabling it
 * can start the clip again.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace Engine {

void AudioSource::Describe(TypeBuilder& type) {
    // Bound to the setters, not the fields, so values set by name are clamped as in code.
    type.Property("clip", &AudioSource::SetClip)
        .Property("volume", &AudioSource::SetVolume)
        .Property("pitch", &AudioSource::SetPitch)
        .Property("loop", &AudioSource::SetLoop)
        .Property("mute", &AudioSource::SetMute)
        .Property("playOnAwake", &AudioSource::SetPlayOnAwake);
}

void RegisterAudioTypes() { TypeRegistry::Instance().Register<AudioSource>("AudioSource"); }

// For calls that are meant to make or change sound: it warns, once per source. The queries, Stop
// and ApplyVolumes look the system up themselves and stay quiet.
AudioSystem* AudioSource::audio() const {
    Runtime* rt = Runtime::Current();
    AudioSystem* a = rt ? rt->system<AudioSystem>() : nullptr;
    if (!a && !warnedNoSystem_) {
        Log::Warning("The audio source on " + (gameObject() ? gameObject()->name() : std::string("?")) +
                     " has no audio system to play through; it stays silent.");
        warnedNoSystem_ = true;
    }
    return a;
}

bool AudioSource::isActive(AudioSystem::VoiceId id) const {
    if (id == 0) return false;
    Runtime* rt = Runtime::Current();
    AudioSystem* a = rt ? rt->system<AudioSystem>() : nullptr;
    return a && a->IsActive(id);
}

float AudioSource::Effective(float scale) const {
    // Mute is applied only here and volume_ is kept, so unmuting brings back the volume as last
    // set.
    if (mute_) return 0.0f;
    return std::clamp(volume_ * scale, 0.0f, 1.0f);
}

void AudioSource::ApplyVolumes() {
    Runtime* rt = Runtime::Current();
    AudioSystem* a = rt ? rt->system<AudioSystem>() : nullptr;
    if (!a) return;
    if (main_) a->SetVolume(main_, Effective(1.0f));
    for (auto& o : oneShots_) a->SetVolume(o.voice, Effective(o.scale));
}

void AudioSource::SetVolume(float volume) {
    // Checked before clamping because std::clamp passes NaN on; NaN and infinities mean silence.
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    ApplyVolumes();
}

void AudioSource::SetPitch(float pitch) { pitch_ = AudioClip::ClampPitch(pitch); }

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolumes();
}

void AudioSource::Play() {
    AudioSystem* a = audio();
    if (!a) return;
    if (main_) a->Stop(main_);
    main_ = 0;
    paused_ = false;
    // Comes after the old voice was stopped, so Play without a clip leaves the source silent.
    if (!clip_) return;
    main_ = a->Start({clip_, Effective(1.0f), pitch_, loop_, false, gameObject() ? gameObject()->name() : ""});
}

void AudioSource::Stop() {
    Runtime* rt = Runtime::Current();
    AudioSystem* a = rt ? rt->system<AudioSystem>() : nullptr;
    if (a) {
        if (main_) a->Stop(main_);
        for (auto& o : oneShots_) a->Stop(o.voice);
    }
    // Reset even when the runtime is gone. A second Stop, as when OnDestroy follows OnDisable,
    // then finds nothing to do.
    main_ = 0;
    paused_ = false;
    oneShots_.clear();
}

void AudioSource::Pause() {
    AudioSystem* a = audio();
    // Only a sounding clip can be paused, so paused_ is not set for one that has ended or never
    // started.
    if (!a || !isActive(main_)) return;
    paused_ = true;
    a->SetPaused(main_, true);
}

void AudioSource::UnPause() {
    AudioSystem* a = audio();
    if (!a || !paused_) return;
    paused_ = false;
    if (main_) a->SetPaused(main_, false);
}

void AudioSource::PlayOneShot(const AudioClipRef& clip, float volumeScale) {
    if (!clip) return;
    AudioSystem* a = audio();
    if (!a) return;
    if (!std::isfinite(volumeScale) || volumeScale < 0) volumeScale = 0;
    // Forgets ended one-shots before adding another, which keeps the list from growing with every
    // effect played.
    std::erase_if(oneShots_, [&](const OneShot& o) { return !a->IsActive(o.voice); });
    auto id = a->Start({clip, Effective(volumeScale), pitch_, false, true, gameObject() ? gameObject()->name() : ""});
    // The scale is stored without the volume so ApplyVolumes can work it out anew: scale 0.5
    // sounds at 0.4 under volume 0.8, and at 0.2 once the volume drops to 0.4.
    if (id) oneShots_.push_back({id, volumeScale});
}

bool AudioSource::isPlaying() const { return !paused_ && isActive(main_); }

double AudioSource::time() const {
    Runtime* rt = Runtime::Current();
    AudioSystem* a = rt ? rt->system<AudioSystem>() : nullptr;
    return a && main_ ? a->TimeOf(main_) : 0.0;
}

int AudioSource::oneShotCount() const {
    int n = 0;
    // Asks for each voice, because ended ones stay listed until the next PlayOneShot or Stop.
    for (auto& o : oneShots_)
        if (isActive(o.voice)) ++n;
    return n;
}

void AudioSource::OnEnable() {
    // OnDisable has stopped the voice, so each enabling starts the clip from its beginning and
    // does not resume it.
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace Engine
