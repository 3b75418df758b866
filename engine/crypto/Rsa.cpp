/*
 * Builds RSA public keys from PEM text, an XML key value or raw big-endian numbers, and enciphers
 * short messages with them through OpenSSL's EVP interface. The XML path only extracts two numbers
 * and passes them to FromComponents, while PEM text goes through OpenSSL's decoder. Both routes
 * end by handing the finished EVP_PKEY to a Key, which owns it from then on. A failed route
 * returns null instead of an object, so size and Encrypt use the handle without checking it.
 */
#include "engine/crypto/Rsa.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/decoder.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

#include <string>

#include "engine/crypto/Base64.h"

namespace Engine {

struct RsaPublicKey::Key {
    EVP_PKEY* pkey = nullptr;
    // EVP_PKEY_free accepts null, so a Key that was never filled needs no test here.
    ~Key() { EVP_PKEY_free(pkey); }
};

RsaPublicKey::RsaPublicKey(std::unique_ptr<Key> key) : key_(std::move(key)) {}
// Defined here because unique_ptr needs the complete Key to delete it, and the header only
// declares that type.
RsaPublicKey::~RsaPublicKey() = default;

namespace {

EVP_PKEY* readPem(const std::string& text) {
    // The decoder takes both the SubjectPublicKeyInfo and the PKCS#1 forms.
    EVP_PKEY* key = nullptr;
    // The context keeps the address of key and fills it when decoding succeeds, so key has to
    // outlive the context.
    OSSL_DECODER_CTX* dctx = OSSL_DECODER_CTX_new_for_pkey(&key, "PEM", nullptr, "RSA", EVP_PKEY_PUBLIC_KEY, nullptr, nullptr);
    if (!dctx) return nullptr;
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    std::size_t len = text.size();
    if (OSSL_DECODER_from_data(dctx, &data, &len) != 1) key = nullptr;
    OSSL_DECODER_CTX_free(dctx);
    return key;
}

}  // namespace

std::unique_ptr<RsaPublicKey> RsaPublicKey::FromPem(std::string_view pem, std::string* error) {
    std::string text(pem);
    if (text.find("-----BEGIN") == std::string::npos) {
        std::string wrapped = "-----BEGIN PUBLIC KEY-----\n";
        // PEM bodies are broken into lines of 64 characters: a body of 392 characters becomes six
        // full lines and one of 8.
        for (std::size_t i = 0; i < text.size(); i += 64) wrapped += text.substr(i, 64) + "\n";
        text = wrapped + "-----END PUBLIC KEY-----\n";
    }
    EVP_PKEY* pkey = readPem(text);
    if (!pkey || EVP_PKEY_base_id(pkey) != EVP_PKEY_RSA) {
        EVP_PKEY_free(pkey);
        if (error) *error = "The text holds no RSA public key.";
        return nullptr;
    }
    auto key = std::make_unique<Key>();
    key->pkey = pkey;
    // make_unique cannot reach the private constructor, hence the plain new.
    return std::unique_ptr<RsaPublicKey>(new RsaPublicKey(std::move(key)));
}

namespace {

// The Base64 text between <tag> and </tag>, white space dropped; nothing when the element is missing.
std::optional<Bytes> xmlNumber(std::string_view xml, std::string_view tag) {
    std::string open = std::string("<").append(tag).append(">");
    std::string close = std::string("</").append(tag).append(">");
    auto from = xml.find(open);
    if (from == std::string_view::npos) return std::nullopt;
    from += open.size();
    // The search starts after the opening tag, so a closing tag earlier in the text cannot give a
    // negative length.
    auto to = xml.find(close, from);
    if (to == std::string_view::npos) return std::nullopt;
    std::string text;
    for (char c : xml.substr(from, to - from))
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') text += c;
    return Base64::Decode(text);
}

}  // namespace

std::unique_ptr<RsaPublicKey> RsaPublicKey::FromXml(std::string_view xml, std::string* error) {
    auto modulus = xmlNumber(xml, "Modulus");
    auto exponent = xmlNumber(xml, "Exponent");
    if (!modulus || !exponent || modulus->empty() || exponent->empty()) {
        if (error) *error = "The text holds no RSA key value with a Base64 modulus and exponent.";
        return nullptr;
    }
    return FromComponents(*modulus, *exponent, error);
}

std::unique_ptr<RsaPublicKey> RsaPublicKey::FromComponents(ByteView modulus, ByteView exponent, std::string* error) {
    // Leading zero bytes do not change the number: 257 bytes that start with a zero still make a
    // 2048-bit modulus.
    BIGNUM* n = BN_bin2bn(modulus.data(), static_cast<int>(modulus.size()), nullptr);
    BIGNUM* e = BN_bin2bn(exponent.data(), static_cast<int>(exponent.size()), nullptr);
    OSSL_PARAM_BLD* build = OSSL_PARAM_BLD_new();
    OSSL_PARAM* params = nullptr;
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr);
    EVP_PKEY* pkey = nullptr;
    // A usable key has an odd modulus of some size and an odd exponent above 1.
    bool sane = n && e && BN_num_bits(n) >= 512 && BN_is_odd(n) && BN_is_odd(e) && !BN_is_one(e);
    // The builder refers to n and e until OSSL_PARAM_BLD_to_param has run, so they are freed only
    // further down. A failure at any step leaves pkey null, and the shared cleanup works because
    // these free functions accept null.
    if (sane && build && ctx && OSSL_PARAM_BLD_push_BN(build, OSSL_PKEY_PARAM_RSA_N, n) == 1 &&
        OSSL_PARAM_BLD_push_BN(build, OSSL_PKEY_PARAM_RSA_E, e) == 1 && (params = OSSL_PARAM_BLD_to_param(build)) &&
        EVP_PKEY_fromdata_init(ctx) == 1)
        if (EVP_PKEY_fromdata(ctx, &pkey, EVP_PKEY_PUBLIC_KEY, params) != 1) pkey = nullptr;
    OSSL_PARAM_free(params);
    OSSL_PARAM_BLD_free(build);
    EVP_PKEY_CTX_free(ctx);
    BN_free(n);
    BN_free(e);
    if (!pkey) {
        if (error) *error = "The modulus and exponent make no RSA public key.";
        return nullptr;
    }
    auto key = std::make_unique<Key>();
    key->pkey = pkey;
    return std::unique_ptr<RsaPublicKey>(new RsaPublicKey(std::move(key)));
}

std::size_t RsaPublicKey::size() const { return static_cast<std::size_t>(EVP_PKEY_get_size(key_->pkey)); }

std::optional<Bytes> RsaPublicKey::Encrypt(ByteView message) const {
    // PKCS#1 v1.5 needs 11 bytes: two leading bytes, at least eight of random padding and a zero
    // separator. A 2048-bit key has size 256 and takes up to 245 bytes. The sum avoids the
    // unsigned wrap that size() - 11 could give.
    if (message.size() + 11 > size()) return std::nullopt;
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key_->pkey, nullptr);
    if (!ctx) return std::nullopt;
    std::optional<Bytes> result;
    std::size_t n = 0;
    // With a null output the call only reports in n the room needed; the second call writes the
    // text and sets n to the length used.
    if (EVP_PKEY_encrypt_init(ctx) == 1 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1 &&
        EVP_PKEY_encrypt(ctx, nullptr, &n, message.data(), message.size()) == 1) {
        Bytes out(n);
        if (EVP_PKEY_encrypt(ctx, out.data(), &n, message.data(), message.size()) == 1) {
            out.resize(n);
            result = std::move(out);
        }
    }
    EVP_PKEY_CTX_free(ctx);
    return result;
}

}  // namespace Engine
