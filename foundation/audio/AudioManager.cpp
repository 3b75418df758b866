/*
 * Plays music and effects through two sources, where only music needs state over time. PlayMusic
 * just queues a clip; Update starts one ChangeMusic coroutine at a time, which fades the old clip
 * out, swaps it and fades the new one in. isMusicTransitioning_ holds back the queue during a
 * change, and currentMusic_ moves on only once the fade in has ended.
 */
#include "foundation/audio/AudioManager.h"

namespace Dorvel {

using Engine::AudioClipRef;
using Engine::AudioSource;
using Engine::Wait;

void AudioManager::Awake() {
    Singleton<AudioManager>::Awake();
    if (InstanceIfAlive() != this) return;  // a later copy: its object is already going
    // A bare manager has no sources set in a scene; give it its own so that sound still plays.
    if (!audioSource) {
        AudioSource* music = gameObject()->AddComponent<AudioSource>();
        music->SetPlayOnAwake(false);
        music->SetLoop(true);
        audioSource = music;
    }
    if (!sfxAudioSource) {
        AudioSource* sfx = gameObject()->AddComponent<AudioSource>();
        sfx->SetPlayOnAwake(false);
        sfxAudioSource = sfx;
    }
}

void AudioManager::PlayMusic(const AudioClipRef& music) {
    // While a clip is still fading in it is not yet current, so asking for it again does queue it.
    // ChangeMusic drops that request when its turn comes.
    if (music == currentMusic_) return;
    musicQueue_.push_back(music);
}

void AudioManager::Update() {
    // A change stopped from outside (its object deactivated) must not hold the queue forever.
    if (isMusicTransitioning_ && !change_.running()) isMusicTransitioning_ = false;
    // Takes at most one request per frame, and none during a change, so queued clips play their
    // fades in order.
    if (musicQueue_.empty() || isMusicTransitioning_) return;
    AudioClipRef next = musicQueue_.front();
    musicQueue_.pop_front();
    change_ = StartCoroutine(ChangeMusic(std::move(next)));
}

Engine::Task AudioManager::ChangeMusic(AudioClipRef music) {
    if (isMusicTransitioning_ || music == currentMusic_) co_return;
    AudioSource* source = audioSource.get();
    if (!source) co_return;
    isMusicTransitioning_ = true;
    // With no current music there is nothing to fade out, and the new clip starts at whatever
    // volume the source has.
    if (currentMusic_) {
        // Each frame removes a quarter of what is left: 1, 0.75, 0.5625 and so on, passing 0.1 on
        // the ninth step. The steps keep shrinking, so the loop stops there and the volume is set
        // to 0 directly. The fade in mirrors this up to 0.9.
        while (source->volume() > 0.1f) {
            source->SetVolume(source->volume() - source->volume() * 0.25f);
            co_await Wait::NextFrame();
            // The source may be destroyed during a wait, so it is fetched again each time. Leaving
            // here keeps the flag set; Update clears it once it sees that the coroutine has ended.
            if (!(source = audioSource.get())) co_return;
        }
        source->SetVolume(0);
    }
    source->SetClip(music);
    source->Play();
    while (source->volume() < 0.9f) {
        source->SetVolume(source->volume() + (1 - source->volume()) * 0.25f);
        co_await Wait::NextFrame();
        if (!(source = audioSource.get())) co_return;
    }
    source->SetVolume(1);
    isMusicTransitioning_ = false;
    currentMusic_ = std::move(music);
}

// Leaves the queue alone, so a change already requested still goes ahead.
void AudioManager::StopMusic() {
    if (AudioSource* s = audioSource.get()) s->Stop();
}

void AudioManager::Play(const AudioClipRef& clip, float volumeScale) {
    if (!clip) return;
    if (AudioSource* s = sfxAudioSource.get()) s->PlayOneShot(clip, volumeScale);
}

void AudioManager::MuteMusic() {
    if (AudioSource* s = audioSource.get()) s->SetMute(true);
}
void AudioManager::UnmuteMusic() {
    if (AudioSource* s = audioSource.get()) s->SetMute(false);
}
// A missing source counts as not muted.
bool AudioManager::IsMusicMuted() const {
    AudioSource* s = audioSource.get();
    return s && s->mute();
}
void AudioManager::MuteSFX() {
    if (AudioSource* s = sfxAudioSource.get()) s->SetMute(true);
}
void AudioManager::UnmuteSFX() {
    if (AudioSource* s = sfxAudioSource.get()) s->SetMute(false);
}
bool AudioManager::IsSFXMuted() const {
    AudioSource* s = sfxAudioSource.get();
    return s && s->mute();
}

void AudioManager::Describe(Engine::TypeBuilder& t) {
    t.Field("audioSource", &AudioManager::audioSource).Field("sfxAudioSource", &AudioManager::sfxAudioSource);
}

}  // namespace Dorvel
