#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

namespace Engine {

// Plays a clip on its object: music as a looping source, effects as one-shots. Volume and mute apply
// at once to everything the source plays, one-shots included; a muted source keeps playing (its time
// runs on) and is heard again at its current volume when unmuted. Two sources cross-fade by moving
// their volumes. Needs the runtime's AudioSystem; without one nothing plays (logged once).
class AudioSource : public Component {
public:
    static void Describe(TypeBuilder& type);
    const char* typeName() const override { return "AudioSource"; }

    const AudioClipRef& clip() const { return clip_; }
    void SetClip(AudioClipRef clip) { clip_ = std::move(clip); }  // takes effect at the next Play
    float volume() const { return volume_; }
    void SetVolume(float volume);  // 0..1, clamped
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);    // speed factor; takes effect at the next Play or PlayOneShot
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }  // takes effect at the next Play
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Starts the clip from its beginning, replacing what the source was playing (one-shots go on).
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    void Pause();
    void UnPause();
    // Plays a clip once over whatever the source plays, at volume() x volumeScale.
    void PlayOneShot(const AudioClipRef& clip, float volumeScale = 1.0f);

    bool isPlaying() const;  // the clip (not the one-shots) is playing, muted or not, and not paused
    bool isPaused() const { return paused_ && isActive(main_); }
    double time() const;     // seconds into the clip
    int oneShotCount() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        AudioSystem::VoiceId voice;
        float scale;
    };
    AudioSystem* audio() const;
    bool isActive(AudioSystem::VoiceId id) const;
    void ApplyVolumes();
    float Effective(float scale) const;

    AudioClipRef clip_;
    float volume_ = 1.0f;         // 0..1
    float pitch_ = 1.0f;          // speed factor, 1 = as recorded
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;     // plays the clip whenever the source becomes active
    AudioSystem::VoiceId main_ = 0;
    bool paused_ = false;
    mutable std::vector<OneShot> oneShots_;
    mutable bool warnedNoSystem_ = false;
};

// Registers the audio components with the type registry.
void RegisterAudioTypes();

}  // namespace Engine
