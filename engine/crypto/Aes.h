#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/crypto/Bytes.h"

namespace Engine {

// AES (128-bit block) with PKCS#7 padding, in ECB mode (no IV) or CBC mode (a 16-byte IV per call).
// The key is 16, 24 or 32 bytes (AES-128, -192, -256). One object keeps its cipher contexts and reuses
// them, so enciphering many small texts does not set up OpenSSL anew each time.
class Aes {
public:
    enum class Mode { Ecb, Cbc };
    static constexpr std::size_t kBlockSize = 16;

    static bool IsValidKeySize(std::size_t bytes) { return bytes == 16 || bytes == 24 || bytes == 32; }
    // Null (and the reason in error, when given) for a key of another length.
    static std::unique_ptr<Aes> Create(ByteView key, Mode mode = Mode::Ecb, std::string* error = nullptr);

    ~Aes();
    Aes(const Aes&) = delete;
    Aes& operator=(const Aes&) = delete;

    Mode mode() const { return mode_; }
    // The cipher text (a multiple of 16 bytes; one full padding block for an empty input).
    Bytes Encrypt(ByteView plain, ByteView iv = {}) const;
    // Nothing when the length is not a multiple of 16, the key is wrong or the padding is damaged.
    std::optional<Bytes> Decrypt(ByteView cipher, ByteView iv = {}) const;

private:
    struct Contexts;
    Aes(Mode mode, std::unique_ptr<Contexts> contexts);
    Mode mode_;
    std::unique_ptr<Contexts> contexts_;
};

}  // namespace Engine
