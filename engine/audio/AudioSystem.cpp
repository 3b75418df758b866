/*
 * Turns play requests into tracked voices and, when a mixer channel is free, into sound. Start
 * builds a voice, borrows a channel from freeChannels_ and hands the mixer a pointer into the
 * voice; Release halts the channel and gives it back. BeginFrame moves voice time by the clock,
 * not by the mixer, so a silent voice ends at the same moment as an audible one. A voice has to be
 * released before it is erased, since the mixer reads memory the voice holds.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Engine {

// Held through a unique_ptr because the mixer keeps the address of chunk while the channel plays;
// channel is -1 for a voice without sound.
struct AudioSystem::Voice {
    VoiceId id = 0;
    AudioClipRef clip;
    std::shared_ptr<const AudioClip::Samples> samples;  // kept alive while the mixer reads them
    Mix_Chunk chunk{};
    int channel = -1;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool paused = false;
    double time = 0;
    std::string source;
};

namespace {
int mixVolume(float volume) {
    // clamp would pass a NaN on to lround, so it becomes silence here, as does infinity. 0.5 gives
    // 64 of the mixer's 128.
    if (!std::isfinite(volume)) return 0;
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

AudioSystem::AudioSystem(Options options) : options_(options) { Open(options.headless); }

void AudioSystem::Open(bool headless) {
    auto tryOpen = [&](bool dummy) -> bool {
        // The override priority beats an SDL_AUDIODRIVER environment variable; the reset below
        // keeps the choice from leaking into later opens.
        if (dummy) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (dummy) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!ok) return false;
        if (Mix_OpenAudioDevice(AudioClip::kFrequency, AUDIO_S16SYS, AudioClip::kChannels, 1024, nullptr, 0) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        audioInit_ = true;
        return true;
    };
    if (!tryOpen(headless)) {
        if (headless) {
            Log::Warning(std::string("No audio device could be opened (") + SDL_GetError() + "); sound stays silent.");
            return;
        }
        Log::Warning(std::string("The sound device could not be opened (") + SDL_GetError() + "); the game plays silently.");
        if (!tryOpen(true)) return;
    }
    open_ = true;
    mixInit_ = (Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) != 0;
    if (!mixInit_) Log::Warning("OGG sounds cannot be decoded here; WAV sounds still play.");
    int channels = Mix_AllocateChannels(std::max(1, options_.channels));
    // Pushed from high to low so that back() hands out channel 0 first.
    for (int c = channels - 1; c >= 0; --c) freeChannels_.push_back(c);
    if (const char* d = SDL_GetCurrentAudioDriver()) driver_ = d;
}

AudioSystem::~AudioSystem() {
    // Channels are halted before the voices go, then the mixer closes before the audio subsystem
    // under it.
    for (auto& [id, v] : voices_) Release(*v);
    voices_.clear();
    if (open_) {
        Mix_CloseAudio();
        if (mixInit_) Mix_Quit();
    }
    if (audioInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioSystem::VoiceId AudioSystem::Start(const VoiceRequest& request) {
    if (!request.clip) return 0;
    auto v = std::make_unique<Voice>();
    v->id = nextId_++;
    v->clip = request.clip;
    v->pitch = AudioClip::ClampPitch(request.pitch);
    v->samples = request.clip->SamplesAt(v->pitch);
    v->volume = request.volume;
    v->loop = request.loop && request.clip->frames() > 0;
    v->source = request.source;
    // Logged before a channel is sought, so silent voices are recorded too, with the clamped
    // pitch.
    played_.push_back({request.clip->name(), request.source, request.volume, v->pitch, v->loop, request.oneShot, Time::frameCount()});

    if (open_ && !v->samples->empty()) {
        // A voice that finds no channel stays silent for its whole life; a channel freed later is
        // not given to it.
        if (freeChannels_.empty()) {
            if (!warnedFull_) Log::Warning("Every sound channel is busy; further sounds are silent until one ends.");
            warnedFull_ = true;
        } else {
            int ch = freeChannels_.back();
            freeChannels_.pop_back();
            v->chunk.allocated = 0;
            v->chunk.abuf = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(v->samples->data()));
            v->chunk.alen = static_cast<Uint32>(v->samples->size() * sizeof(std::int16_t));
            v->chunk.volume = MIX_MAX_VOLUME;
            // A channel keeps the volume of its last voice, so it is set before playback begins.
            Mix_Volume(ch, mixVolume(v->volume));
            if (Mix_PlayChannel(ch, &v->chunk, v->loop ? -1 : 0) < 0) {
                Log::Warning(std::string("A sound could not start: ") + Mix_GetError() + ".");
                freeChannels_.push_back(ch);
            } else {
                v->channel = ch;
            }
        }
    }
    VoiceId id = v->id;
    voices_[id] = std::move(v);
    return id;
}

void AudioSystem::Release(Voice& v) {
    if (v.channel < 0) return;
    Mix_HaltChannel(v.channel);
    freeChannels_.push_back(v.channel);
    v.channel = -1;
    warnedFull_ = false;
}

void AudioSystem::Stop(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    Release(*it->second);
    voices_.erase(it);
}

void AudioSystem::SetPaused(VoiceId id, bool paused) {
    auto it = voices_.find(id);
    if (it == voices_.end() || it->second->paused == paused) return;
    Voice& v = *it->second;
    v.paused = paused;
    if (v.channel >= 0) {
        if (paused) Mix_Pause(v.channel);
        else Mix_Resume(v.channel);
    }
}

void AudioSystem::SetVolume(VoiceId id, float volume) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    it->second->volume = volume;
    if (it->second->channel >= 0) Mix_Volume(it->second->channel, mixVolume(volume));
}

double AudioSystem::TimeOf(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? 0.0 : it->second->time;
}

std::vector<AudioSystem::VoiceInfo> AudioSystem::voices() const {
    std::vector<VoiceInfo> out;
    for (auto& [id, v] : voices_)
        out.push_back({id, v->clip->name(), v->source, v->volume, v->paused, v->loop, v->time, v->channel});
    return out;
}

void AudioSystem::BeginFrame() {
    const double dt = Time::unscaledDeltaTime();
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = *it->second;
        const double length = v.clip->length();
        // Clip seconds, not wall seconds: at pitch 2 a frame of 0.02 s adds 0.04.
        if (!v.paused) v.time += dt * v.pitch;
        if (v.time >= length) {
            if (v.loop) {
                // Keeps the overshoot: 2.3 s into a 2 s clip becomes 0.3. Start drops loop for a
                // clip without frames, which would have no length to divide by.
                v.time = std::fmod(v.time, length);
            } else {
                Release(v);
                it = voices_.erase(it);
                continue;
            }
        }
        ++it;
    }
}

}  // namespace Engine
