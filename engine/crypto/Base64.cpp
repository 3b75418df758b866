/*
 * Converts between bytes and Base64 text on top of OpenSSL's block functions, which know only the
 * standard alphabet. The URL-safe form is therefore translated after encoding and before decoding,
 * and Decode checks the text itself before OpenSSL sees it.
 */
#include "engine/crypto/Base64.h"

#include <openssl/evp.h>

namespace Engine {

std::string Base64::Encode(ByteView bytes, Alphabet alphabet) {
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    if (!bytes.empty()) {
        // Four characters are reserved per started group of three bytes, so 5 bytes give 8.
        // EVP_EncodeBlock also writes a closing zero, which lands on the string's own terminator.
        int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), static_cast<int>(bytes.size()));
        out.resize(static_cast<std::size_t>(n));
    }
    if (alphabet == Alphabet::UrlSafe)
        for (char& c : out) c = c == '+' ? '-' : c == '/' ? '_' : c;
    return out;
}

std::optional<Bytes> Base64::Decode(std::string_view text, Alphabet alphabet) {
    std::string s(text);
    if (alphabet == Alphabet::UrlSafe) {
        for (char& c : s) {
            // Refused before the translation, after which they would look like valid characters.
            if (c == '+' || c == '/') return std::nullopt;
            c = c == '-' ? '+' : c == '_' ? '/' : c;
        }
        // Two characters over need "==", three need "="; one over cannot occur in Base64 and fails
        // the length check below.
        if (s.size() % 4 == 2) s += "==";
        else if (s.size() % 4 == 3) s += "=";
    }
    if (s.size() % 4 != 0) return std::nullopt;
    std::size_t pad = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        bool valid = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
        if (c == '=') {
            // Padding only in the last two places, and nothing but padding after it.
            if (i + 2 < s.size()) return std::nullopt;
            ++pad;
        } else if (!valid || pad > 0) {
            return std::nullopt;
        }
    }
    if (s.empty()) return Bytes{};
    // Room for the full groups: "TQ==" decodes to 3 bytes, and taking off its 2 padding characters
    // leaves 1.
    Bytes out(s.size() / 4 * 3);
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(s.data()), static_cast<int>(s.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts the padding as zero bytes.
    out.resize(static_cast<std::size_t>(n) - pad);
    return out;
}

}  // namespace Engine
