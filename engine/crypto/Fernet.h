#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/crypto/Bytes.h"

namespace Engine {

// Fernet tokens: version 0x80, 64-bit big-endian timestamp (Unix seconds), 16-byte IV, AES-128-CBC
// cipher text, HMAC-SHA256 over all of it; the whole URL-safe Base64. The key is the URL-safe Base64
// of 32 bytes: signing key first, encryption key second.
class Fernet {
public:
    static constexpr std::uint8_t kVersion = 0x80;

    // Nothing for a key that is not 32 bytes of URL-safe Base64.
    static std::optional<Fernet> FromKey(std::string_view base64Key);
    static std::string GenerateKey();

    std::string Encrypt(ByteView plain, std::int64_t unixSeconds) const;
    std::string Encrypt(ByteView plain, std::int64_t unixSeconds, ByteView iv) const;
    // Nothing for a damaged or forged token, or one older than ttlSeconds (when ttlSeconds > 0) at nowSeconds.
    std::optional<Bytes> Decrypt(std::string_view token, std::int64_t ttlSeconds = 0, std::int64_t nowSeconds = 0) const;

private:
    Fernet(Bytes signing, Bytes encryption) : signing_(std::move(signing)), encryption_(std::move(encryption)) {}
    Bytes signing_;
    Bytes encryption_;
};

}  // namespace Engine
