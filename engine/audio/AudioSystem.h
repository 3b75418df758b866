#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"

namespace Engine {

// Opens the sound device through SDL_mixer and plays voices: one clip each, with a volume, a pitch
// and a loop flag. Headless runs use SDL's dummy driver; when no device opens, sound goes silent and
// everything else (voices, their time, the play log) keeps working. Voice time advances with the
// frames' unscaled time, so headless runs stay deterministic whatever the device does.
class AudioSystem : public EngineSystem {
public:
    struct Options {
        bool headless = true;  // the dummy driver: nothing is heard
        int channels = 32;     // voices that can sound at once; more are tracked but silent
    };
    using VoiceId = std::uint64_t;

    struct VoiceRequest {
        AudioClipRef clip;
        float volume = 1;      // effective 0..1 (the source's volume, scale and mute already applied)
        float pitch = 1;       // speed factor, see AudioClip::SamplesAt
        bool loop = false;
        bool oneShot = false;  // for the play log
        std::string source;    // the playing object's name, for the play log
    };
    // One entry per voice started, kept for tests and diagnostics.
    struct PlayRecord {
        std::string clip;
        std::string source;
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        bool oneShot = false;
        std::int64_t frame = 0;  // Time::frameCount() when it started
    };
    struct VoiceInfo {
        VoiceId id = 0;
        std::string clip;
        std::string source;
        float volume = 0;  // effective, 0 while muted
        bool paused = false;
        bool loop = false;
        double time = 0;   // seconds into the clip
        int channel = -1;  // mixer channel, -1 when silent
    };

    explicit AudioSystem(Options options);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // A device is open (the real one or the dummy one).
    bool deviceOpen() const { return open_; }
    const std::string& driver() const { return driver_; }

    VoiceId Start(const VoiceRequest& request);  // 0 when the request has no clip
    void Stop(VoiceId id);
    void SetPaused(VoiceId id, bool paused);
    void SetVolume(VoiceId id, float volume);
    bool IsActive(VoiceId id) const { return voices_.count(id) > 0; }
    double TimeOf(VoiceId id) const;  // seconds into the clip, 0 when gone

    const std::vector<PlayRecord>& played() const { return played_; }
    void ClearPlayed() { played_.clear(); }
    std::vector<VoiceInfo> voices() const;

    void BeginFrame() override;  // advances voice time and ends finished voices

private:
    struct Voice;
    void Release(Voice& voice);
    void Open(bool headless);

    Options options_;
    bool open_ = false;
    bool audioInit_ = false;
    bool mixInit_ = false;
    std::string driver_;
    std::vector<int> freeChannels_;
    std::map<VoiceId, std::unique_ptr<Voice>> voices_;
    VoiceId nextId_ = 1;
    std::vector<PlayRecord> played_;
    bool warnedFull_ = false;
};

}  // namespace Engine
