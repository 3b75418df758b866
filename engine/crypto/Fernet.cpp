/*
 * Builds and opens Fernet tokens from the AES, HMAC, Base64 and random helpers. Encrypt lays out
 * version, time, IV and cipher text, signs them and encodes the result; Decrypt goes the other way
 * and checks the signature before it uses the time or deciphers anything.
 */
#include "engine/crypto/Fernet.h"

#include "engine/crypto/Aes.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Hmac.h"
#include "engine/crypto/SecureRandom.h"

namespace Engine {

namespace {
constexpr std::int64_t kClockSkew = 60;  // seconds a token may come from the future
}

std::optional<Fernet> Fernet::FromKey(std::string_view base64Key) {
    auto key = Base64::DecodeUrl(base64Key);
    if (!key || key->size() != 32) return std::nullopt;
    return Fernet(Bytes(key->begin(), key->begin() + 16), Bytes(key->begin() + 16, key->end()));
}

std::string Fernet::GenerateKey() { return Base64::EncodeUrl(SecureRandom::Generate(32)); }

std::string Fernet::Encrypt(ByteView plain, std::int64_t unixSeconds) const {
    // A fresh IV for each token makes equal texts give different tokens.
    Bytes iv = SecureRandom::Generate(16);
    return Encrypt(plain, unixSeconds, iv);
}

std::string Fernet::Encrypt(ByteView plain, std::int64_t unixSeconds, ByteView iv) const {
    auto aes = Aes::Create(encryption_, Aes::Mode::Cbc);
    if (!aes || iv.size() != 16) return {};
    Bytes token;
    token.push_back(kVersion);
    // High byte first: i = 7 shifts by 56 and i = 0 by nothing, matching the loop in Decrypt that
    // shifts the bytes back in.
    for (int i = 7; i >= 0; --i) token.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(unixSeconds) >> (8 * i)));
    token.insert(token.end(), iv.begin(), iv.end());
    Bytes cipher = aes->Encrypt(plain, iv);
    token.insert(token.end(), cipher.begin(), cipher.end());
    // The signature covers everything appended so far, so it must come after the cipher text.
    Bytes mac = Hmac::Sha256(signing_, token);
    token.insert(token.end(), mac.begin(), mac.end());
    return Base64::EncodeUrl(token);
}

std::optional<Bytes> Fernet::Decrypt(std::string_view text, std::int64_t ttlSeconds, std::int64_t nowSeconds) const {
    auto token = Base64::DecodeUrl(text);
    // version + timestamp + IV + at least one block + MAC
    if (!token || token->size() < 1 + 8 + 16 + 16 + 32 || (*token)[0] != kVersion) return std::nullopt;
    const std::size_t macAt = token->size() - 32;
    // 25 is version, time and IV (1 + 8 + 16). The shortest token, 73 bytes, has macAt 41 and so
    // one block of 16.
    if ((macAt - 25) % 16 != 0) return std::nullopt;
    ByteView signedPart(token->data(), macAt);
    if (!Hmac::Equal(Hmac::Sha256(signing_, signedPart), ByteView(token->data() + macAt, 32))) return std::nullopt;
    std::uint64_t ts = 0;
    for (int i = 1; i <= 8; ++i) ts = (ts << 8) | (*token)[i];
    auto stamp = static_cast<std::int64_t>(ts);
    // A ttlSeconds of 0 skips both limits. With 60 at time 1000, stamps from 940 to 1060 pass.
    if (ttlSeconds > 0 && (stamp + ttlSeconds < nowSeconds || stamp > nowSeconds + kClockSkew)) return std::nullopt;
    auto aes = Aes::Create(encryption_, Aes::Mode::Cbc);
    if (!aes) return std::nullopt;
    return aes->Decrypt(ByteView(token->data() + 25, macAt - 25), ByteView(token->data() + 9, 16));
}

}  // namespace Engine
