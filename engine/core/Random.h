#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"

namespace Engine {

// A seeded, deterministic random source (xoshiro256**). The same seed gives the same sequence on
// every machine: no standard-library distribution is involved. Instances are separate streams.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { SetSeed(seed); }

    void SetSeed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Uniform float in [min, max], both ends included.
    float Range(float min, float max);
    // Uniform float in [0, 1], both ends included.
    float Value();
    // Uniform point inside the unit circle (length <= 1).
    Vec2 InsideUnitCircle();
    // 64 raw bits.
    std::uint64_t NextBits();

    // The run's shared source, seeded from the --seed option (1 by default).
    static Random& Shared();
    static void InitState(std::uint64_t seed);
    // A separate stream derived from the shared seed and a name: features that draw numbers
    // independently stay reproducible when another feature draws more or fewer.
    static Random Stream(std::string_view name);

private:
    std::uint64_t seed_ = 1;
    std::array<std::uint64_t, 4> state_{};
};

}  // namespace Engine
