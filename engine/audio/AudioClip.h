#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/resources/TypeRegistry.h"

namespace Engine {

// A decoded sound, held as 16-bit stereo samples at 44100 Hz, the format the mixer is opened with.
// Clips load by resource path (.wav always; .ogg once the audio device is open) and are cached, so
// one path gives one clip and clips compare by pointer. Pitch is made by resampling, once per pitch.
class AudioClip {
public:
    static constexpr int kFrequency = 44100;  // frames per second
    static constexpr int kChannels = 2;
    using Samples = std::vector<std::int16_t>;  // interleaved left, right

    // The cached clip of a resource path ("Sounds/Click" finds Sounds/Click.wav), or null (logged)
    // when there is no such sound. A .wav is decoded when first played or measured; one that cannot be
    // decoded then is logged and stays silent.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // A clip made from samples in the clip format (tests, generated sounds); not cached.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, Samples samples);
    static void ClearCache();

    const std::string& name() const { return name_; }
    std::size_t frames() const { return base().size() / kChannels; }
    double length() const { return static_cast<double>(frames()) / kFrequency; }  // seconds

    // The samples played at a pitch (a speed factor: 2 is an octave up and half as long), clamped to
    // [kMinPitch, kMaxPitch]. Pitch 1 gives the clip itself; other pitches are resampled once and kept.
    std::shared_ptr<const Samples> SamplesAt(float pitch) const;
    static float ClampPitch(float pitch);
    static constexpr float kMinPitch = 0.05f;
    static constexpr float kMaxPitch = 8.0f;

    AudioClip(std::string name, Samples samples);

private:
    const Samples& base() const;
    std::string name_;
    mutable std::shared_ptr<const Samples> base_;
    mutable std::string pendingFile_;  // a .wav still to decode
    mutable std::map<int, std::shared_ptr<const Samples>> pitched_;  // by pitch x 1000
};

using AudioClipRef = std::shared_ptr<AudioClip>;

// Templates name a clip by its resource path: "clip": "Sounds/Click"; null or "" for none.
template <>
struct FieldReader<std::shared_ptr<AudioClip>> {
    static void Read(const Json& j, std::shared_ptr<AudioClip>& out, FieldContext& ctx) {
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
            out = nullptr;
            return;
        }
        if (!j.is_string()) throw Json::type_error::create(302, "a sound is named by its resource path", &j);
        out = AudioClip::Load(j.get<std::string>());
        if (!out) Log::Warning("In " + ctx.source + ", the sound " + j.get<std::string>() + " was not found.");
    }
};

}  // namespace Engine
