#pragma once
#include <deque>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeRegistry.h"
#include "foundation/singleton/Singleton.h"

namespace Dorvel {

// The one place that plays sound: music on one source, changed through a queue with a fade out and a
// fade in counted in frames, and one-shot effects on a second source. The two mutes belong to the
// sources; the player's settings are kept by the service host, not here.
class AudioManager : public Singleton<AudioManager> {
public:
    static constexpr float MaxVolume = 0.5f;  // declared for the tables; the fades always target 1

    Engine::WeakRef<Engine::AudioSource> audioSource;     // music; made on this object when not set
    Engine::WeakRef<Engine::AudioSource> sfxAudioSource;  // effects; made on this object when not set

    // Queues a change to music unless it already is the current music.
    void PlayMusic(const Engine::AudioClipRef& music);
    void StopMusic();
    void Play(const Engine::AudioClipRef& clip) { Play(clip, 1.0f); }
    // Once on the effects source at volumeScale times the source volume.
    void Play(const Engine::AudioClipRef& clip, float volumeScale);

    void MuteMusic();
    void UnmuteMusic();
    bool IsMusicMuted() const;
    void MuteSFX();
    void UnmuteSFX();
    bool IsSFXMuted() const;

    const Engine::AudioClipRef& currentMusic() const { return currentMusic_; }
    bool isMusicTransitioning() const { return isMusicTransitioning_; }
    const std::deque<Engine::AudioClipRef>& musicQueue() const { return musicQueue_; }

    void Awake() override;
    void Update() override;

    static void Describe(Engine::TypeBuilder& t);

private:
    Engine::Task ChangeMusic(Engine::AudioClipRef music);

    std::deque<Engine::AudioClipRef> musicQueue_;  // requested changes, oldest first
    Engine::AudioClipRef currentMusic_;            // the clip that last finished fading in
    bool isMusicTransitioning_ = false;
    Engine::Coroutine change_;  // the running change
};

}  // namespace Dorvel
