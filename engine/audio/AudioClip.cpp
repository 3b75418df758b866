/*
 * Turns sound files into clips of one sample format and makes pitched copies of them. Load looks
 * in the cache first; a .wav gets an empty clip that remembers its file and is decoded by base()
 * on first use, while other formats are decoded at once through the mixer. Everything that needs
 * the samples goes through base(), including frames() and SamplesAt. The lazy decoding and the
 * pitch cache change mutable members without a lock, so calls on one clip must not overlap across
 * threads.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Engine {
namespace {

// The map shares ownership, so a loaded clip stays in memory until ClearCache even when nobody
// uses it.
std::map<std::string, std::shared_ptr<AudioClip>>& cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>> clips;
    return clips;
}

// WAV decoding needs no audio device: SDL reads and converts it on its own.
std::optional<AudioClip::Samples> decodeWav(const std::string& file, std::string& error) {
    SDL_AudioSpec format{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &format, &buffer, &length)) {
        error = SDL_GetError();
        return std::nullopt;
    }
    // SDL_BuildAudioCVT gives a negative number on failure, 0 when the file already has the clip
    // format, and 1 when a conversion is needed.
    SDL_AudioCVT cvt{};
    int built = SDL_BuildAudioCVT(&cvt, format.format, format.channels, format.freq, AUDIO_S16SYS, AudioClip::kChannels,
                                  AudioClip::kFrequency);
    if (built < 0) {
        error = SDL_GetError();
        SDL_FreeWAV(buffer);
        return std::nullopt;
    }
    // SDL converts in place, so the buffer must hold the largest intermediate size. 8-bit mono at
    // 22050 Hz, for example, doubles for the sample width, the channels and the rate: 1000 bytes
    // become about 8000.
    std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    size_t outBytes = length;
    if (built > 0) {
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        if (SDL_ConvertAudio(&cvt) != 0) {
            error = SDL_GetError();
            return std::nullopt;
        }
        // The converted length, which is usually less than the size of the buffer; the rest of it
        // is not sound.
        outBytes = static_cast<size_t>(cvt.len_cvt);
    }
    AudioClip::Samples samples(outBytes / sizeof(std::int16_t));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(std::int16_t));
    return samples;
}

// Other formats go through the mixer, which decodes into the format it was opened with: the clip format.
std::optional<AudioClip::Samples> decodeWithMixer(const std::string& file, std::string& error) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!Mix_QuerySpec(&frequency, &format, &channels)) {
        error = "this kind of sound needs the audio device, which is not open";
        return std::nullopt;
    }
    if (frequency != AudioClip::kFrequency || format != AUDIO_S16SYS || channels != AudioClip::kChannels) {
        error = "the audio device was opened in another format";
        return std::nullopt;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        error = Mix_GetError();
        return std::nullopt;
    }
    AudioClip::Samples samples(chunk->alen / sizeof(std::int16_t));
    // Copied before the chunk is freed, since abuf belongs to it.
    std::memcpy(samples.data(), chunk->abuf, samples.size() * sizeof(std::int16_t));
    Mix_FreeChunk(chunk);
    return samples;
}

}  // namespace

// base_ is never null from here on, which lets base() dereference it without a check.
AudioClip::AudioClip(std::string name, Samples samples)
    : name_(std::move(name)), base_(std::make_shared<const Samples>(std::move(samples))) {}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    auto& clips = cache();
    // Only successes are cached. A sound that was missing, or that failed because the device was
    // closed, is tried again at the next Load.
    if (auto it = clips.find(path); it != clips.end()) return it->second;
    auto file = Resources::Find(path, {".wav", ".ogg"});
    if (!file) {
        Log::Error("The sound " + path + " was not found among the resources.");
        return nullptr;
    }
    std::string error;
    std::string ext = file->extension().string();
    // Lower-cased so that ".WAV" also takes the lazy path. The unsigned char matters, because
    // tolower is undefined for negative values.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".wav") {
        // Decoded when first needed: most sounds of a screen are never played on its first frames.
        auto clip = std::make_shared<AudioClip>(path, Samples{});
        clip->pendingFile_ = file->string();
        clips[path] = clip;
        return clip;
    }
    auto samples = decodeWithMixer(file->string(), error);
    if (!samples) {
        Log::Error("The sound " + path + " could not be decoded: " + error + ".");
        return nullptr;
    }
    // Drops half a frame at the end, 7 samples becoming 6, so that left and right stay paired.
    if (samples->size() % kChannels) samples->pop_back();
    auto clip = std::make_shared<AudioClip>(path, std::move(*samples));
    clips[path] = clip;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, Samples samples) {
    if (samples.size() % kChannels) samples.pop_back();
    return std::make_shared<AudioClip>(std::move(name), std::move(samples));
}

// Clips still held elsewhere live on, but the next Load of their path makes a new object, so the
// two no longer compare equal by pointer.
void AudioClip::ClearCache() { cache().clear(); }

const AudioClip::Samples& AudioClip::base() const {
    if (!pendingFile_.empty()) {
        const std::string file = std::move(pendingFile_);
        // Cleared before decoding, so a broken file is tried and logged once and the clip keeps
        // its empty samples. A moved-from string is not guaranteed to be empty, hence the explicit
        // clear.
        pendingFile_.clear();
        std::string error;
        auto samples = decodeWav(file, error);
        if (!samples) {
            Log::Error("The sound " + name_ + " could not be decoded: " + error + "; it stays silent.");
        } else {
            if (samples->size() % kChannels) samples->pop_back();
            base_ = std::make_shared<const Samples>(std::move(*samples));
        }
    }
    return *base_;
}

float AudioClip::ClampPitch(float pitch) {
    // std::clamp would let NaN through, so values that are not finite become normal pitch first.
    if (!std::isfinite(pitch)) return 1.0f;
    return std::clamp(pitch, kMinPitch, kMaxPitch);
}

std::shared_ptr<const AudioClip::Samples> AudioClip::SamplesAt(float pitch) const {
    pitch = ClampPitch(pitch);
    // Pitches are told apart to a thousandth: 1.0004 gives 1000 and so the clip itself, 1.4142
    // gives 1414. The smallest key is 50, so the step below is never zero.
    int key = static_cast<int>(std::lround(pitch * 1000.0f));
    // Called for its effect: it decodes a waiting file, without which the next line would return
    // the empty samples.
    base();
    if (key == 1000) return base_;
    if (auto it = pitched_.find(key); it != pitched_.end()) return it->second;
    const double step = key / 1000.0;  // source frames per output frame
    const size_t inFrames = frames();
    // 44100 frames give 22050 at pitch 2 and 88200 at pitch 0.5. A clip with any sound keeps at
    // least one frame; an empty one gives 0, which also keeps the loop away from inFrames - 1.
    const size_t outFrames = inFrames == 0 ? 0 : std::max<size_t>(1, static_cast<size_t>(std::llround(inFrames / step)));
    auto out = std::make_shared<Samples>(outFrames * kChannels);
    const Samples& in = base();
    // Linear interpolation between neighbouring frames. With step 1.5, output frame 1 lies at 1.5,
    // halfway between source frames 1 and 2. At the end both indices stop at the last frame, which
    // is then repeated.
    for (size_t f = 0; f < outFrames; ++f) {
        double src = f * step;
        size_t i0 = std::min(static_cast<size_t>(src), inFrames - 1);
        size_t i1 = std::min(i0 + 1, inFrames - 1);
        double t = src - static_cast<double>(i0);
        if (t > 1) t = 1;
        for (int c = 0; c < kChannels; ++c) {
            double a = in[i0 * kChannels + c], b = in[i1 * kChannels + c];
            (*out)[f * kChannels + c] = static_cast<std::int16_t>(std::lround(a + (b - a) * t));
        }
    }
    // One entry per thousandth of pitch stays for the clip's lifetime, so a continuously varied
    // pitch makes this map grow.
    pitched_[key] = out;
    return out;
}

}  // namespace Engine
