/*
 * Thin wrappers over OpenSSL for HMAC-SHA256, plain SHA-256 and comparing digests.
 */
#include "engine/crypto/Hmac.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/sha.h>

namespace Engine {

Bytes Hmac::Sha256(ByteView key, ByteView message) {
    Bytes out(kSize);
    unsigned int n = 0;
    // An empty view may hold a null pointer, so HMAC is given the address of a real byte with
    // length 0.
    static const unsigned char kEmpty = 0;
    if (!HMAC(EVP_sha256(), key.empty() ? &kEmpty : key.data(), static_cast<int>(key.size()),
              message.empty() ? &kEmpty : message.data(), message.size(), out.data(), &n))
        return {};
    out.resize(n);
    return out;
}

Bytes Hmac::Digest(ByteView message) {
    Bytes out(SHA256_DIGEST_LENGTH);
    SHA256(message.data(), message.size(), out.data());
    return out;
}

// For equal lengths the time taken does not depend on where the bytes differ, as it would with
// memcmp.
bool Hmac::Equal(ByteView a, ByteView b) {
    return a.size() == b.size() && (a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0);
}

}  // namespace Engine
