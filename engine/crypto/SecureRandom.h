#pragma once
#include <cstdint>

#include "engine/crypto/Bytes.h"

namespace Engine {

// Random bytes from the operating system's cryptographic source.
class SecureRandom {
public:
    static Bytes Generate(std::size_t count);
    // Uniform in [min, max] (both included); min when max < min.
    static std::int32_t Range(std::int32_t min, std::int32_t max);
};

}  // namespace Engine
