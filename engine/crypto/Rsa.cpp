#include "engine/crypto/Rsa.h"

#include <openssl/decoder.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <string>

namespace Engine {

struct RsaPublicKey::Key {
    EVP_PKEY* pkey = nullptr;
    ~Key() { EVP_PKEY_free(pkey); }
};

RsaPublicKey::RsaPublicKey(std::unique_ptr<Key> key) : key_(std::move(key)) {}
RsaPublicKey::~RsaPublicKey() = default;

namespace {

EVP_PKEY* readPem(const std::string& text) {
    // The decoder takes both the SubjectPublicKeyInfo and the PKCS#1 forms.
    EVP_PKEY* key = nullptr;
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
    return std::unique_ptr<RsaPublicKey>(new RsaPublicKey(std::move(key)));
}

std::size_t RsaPublicKey::size() const { return static_cast<std::size_t>(EVP_PKEY_get_size(key_->pkey)); }

std::optional<Bytes> RsaPublicKey::Encrypt(ByteView message) const {
    if (message.size() + 11 > size()) return std::nullopt;
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key_->pkey, nullptr);
    if (!ctx) return std::nullopt;
    std::optional<Bytes> result;
    std::size_t n = 0;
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
