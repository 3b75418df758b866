#pragma once
#include "engine/crypto/Bytes.h"

namespace Engine {

// HMAC-SHA256 and SHA-256.
class Hmac {
public:
    static constexpr std::size_t kSize = 32;
    static Bytes Sha256(ByteView key, ByteView message);
    static Bytes Digest(ByteView message);
    // Compares in time independent of where the texts differ.
    static bool Equal(ByteView a, ByteView b);
};

}  // namespace Engine
