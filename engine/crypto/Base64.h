#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/crypto/Bytes.h"

namespace Engine {

// Base64 with "=" padding and no line breaks, in the standard alphabet (+ /) or the URL-safe one (- _).
class Base64 {
public:
    enum class Alphabet { Standard, UrlSafe };

    static std::string Encode(ByteView bytes, Alphabet alphabet = Alphabet::Standard);
    // Strict: nothing for a character outside the alphabet, a length that is not a multiple of 4, or
    // misplaced padding. UrlSafe also accepts a text whose padding was left off.
    static std::optional<Bytes> Decode(std::string_view text, Alphabet alphabet = Alphabet::Standard);

    static std::string EncodeUrl(ByteView bytes) { return Encode(bytes, Alphabet::UrlSafe); }
    static std::optional<Bytes> DecodeUrl(std::string_view text) { return Decode(text, Alphabet::UrlSafe); }
};

}  // namespace Engine
