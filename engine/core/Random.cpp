/*
 * Turns one seed into a repeatable stream of numbers: splitMix64 spreads the seed over four state
 * words, and the integer, float and circle draws all take their bits from NextBits. Each NextBits
 * call advances that state, so the order and count of draws decide what comes next.
 */
#include "engine/core/Random.h"

namespace Engine {
namespace {

std::uint64_t splitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::uint64_t fnv1a(std::string_view text) {
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001B3ull;
    }
    return h;
}

}  // namespace

void Random::SetSeed(std::uint64_t seed) {
    seed_ = seed;
    std::uint64_t x = seed;
    for (auto& s : state_) s = splitMix64(x);
}

std::uint64_t Random::NextBits() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range draws nothing, so the sequence does not move.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits before subtracting, as the distance between two ints can overflow an int.
    // The threshold is 2^64 mod span: for a span of 10 it is 6, so 0 to 5 are redrawn.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejects the top sliver of values so that every outcome is equally likely.
    const std::uint64_t threshold = (0 - span) % span;
    std::uint64_t r = NextBits();
    while (r < threshold) r = NextBits();
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

float Random::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 reaches 1 itself.
    return static_cast<float>(NextBits() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

Vec2 Random::InsideUnitCircle() {
    // Points in the square's corners are redrawn, so the number of draws varies from call to call.
    for (;;) {
        float x = static_cast<float>(NextBits() >> 40) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
        float y = static_cast<float>(NextBits() >> 40) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
        if (x * x + y * y <= 1.0f) return {x, y};
    }
}

Random& Random::Shared() {
    static Random shared(1);
    return shared;
}

void Random::InitState(std::uint64_t seed) { Shared().SetSeed(seed); }

Random Random::Stream(std::string_view name) {
    // Reads the seed, not the moving state, so earlier shared draws do not alter the stream.
    std::uint64_t x = Shared().seed() ^ fnv1a(name);
    return Random(splitMix64(x));
}

}  // namespace Engine
