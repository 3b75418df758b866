#include "engine/crypto/SecureRandom.h"

#include <openssl/rand.h>

#include <random>

#include "engine/core/Log.h"

namespace Engine {

Bytes SecureRandom::Generate(std::size_t count) {
    Bytes out(count);
    if (count && RAND_bytes(out.data(), static_cast<int>(count)) != 1) {
        // Never hand out zeros silently; fall back to the standard source and say so.
        Log::Warning("The cryptographic random source failed; the standard source was used instead.");
        std::random_device rd;
        for (auto& b : out) b = static_cast<std::uint8_t>(rd());
    }
    return out;
}

std::int32_t SecureRandom::Range(std::int32_t min, std::int32_t max) {
    if (max <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1;
    // Rejection sampling keeps the draw uniform.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    std::uint64_t v = 0;
    do {
        Bytes b = Generate(8);
        v = 0;
        for (auto x : b) v = (v << 8) | x;
    } while (v >= limit);
    return static_cast<std::int32_t>(min + static_cast<std::int64_t>(v % span));
}

}  // namespace Engine
