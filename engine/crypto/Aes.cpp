/*
 * Wraps OpenSSL's EVP ciphers for AES in ECB or CBC mode. Create picks the cipher by key length
 * and loads the key into two contexts, one for each direction; Encrypt and Decrypt then reset only
 * the IV and running state before each text. Both are const yet change those contexts, so calls on
 * one object must not overlap between threads.
 */
#include "engine/crypto/Aes.h"

#include <openssl/evp.h>

#include "engine/core/Log.h"

namespace Engine {

// Frees both contexts on any way out. EVP_CIPHER_CTX_free accepts null, so a half-finished setup
// in Create can simply be dropped.
struct Aes::Contexts {
    EVP_CIPHER_CTX* encrypt = nullptr;
    EVP_CIPHER_CTX* decrypt = nullptr;
    const EVP_CIPHER* cipher = nullptr;
    ~Contexts() {
        EVP_CIPHER_CTX_free(encrypt);
        EVP_CIPHER_CTX_free(decrypt);
    }
};

namespace {

const EVP_CIPHER* cipherFor(std::size_t keyBytes, Aes::Mode mode) {
    bool ecb = mode == Aes::Mode::Ecb;
    switch (keyBytes) {
        case 16: return ecb ? EVP_aes_128_ecb() : EVP_aes_128_cbc();
        case 24: return ecb ? EVP_aes_192_ecb() : EVP_aes_192_cbc();
        case 32: return ecb ? EVP_aes_256_ecb() : EVP_aes_256_cbc();
        // Null tells Create to refuse the key, before OpenSSL could read a wrong number of bytes
        // from it.
        default: return nullptr;
    }
}

}  // namespace

Aes::Aes(Mode mode, std::unique_ptr<Contexts> contexts) : mode_(mode), contexts_(std::move(contexts)) {}
// Defined here because Contexts is an incomplete type in the header, and unique_ptr needs the full
// type to delete it.
Aes::~Aes() = default;

std::unique_ptr<Aes> Aes::Create(ByteView key, Mode mode, std::string* error) {
    const EVP_CIPHER* cipher = cipherFor(key.size(), mode);
    if (!cipher) {
        if (error) *error = "Specified key is not a valid size for this algorithm (" + std::to_string(key.size()) + " bytes; 16, 24 or 32 are needed).";
        return nullptr;
    }
    auto ctx = std::make_unique<Contexts>();
    ctx->cipher = cipher;
    ctx->encrypt = EVP_CIPHER_CTX_new();
    ctx->decrypt = EVP_CIPHER_CTX_new();
    // The key is set without an IV, which CBC receives with each call.
    if (!ctx->encrypt || !ctx->decrypt || EVP_EncryptInit_ex(ctx->encrypt, cipher, nullptr, key.data(), nullptr) != 1 ||
        EVP_DecryptInit_ex(ctx->decrypt, cipher, nullptr, key.data(), nullptr) != 1) {
        if (error) *error = "The cipher could not be set up.";
        return nullptr;
    }
    EVP_CIPHER_CTX_set_padding(ctx->encrypt, 1);
    EVP_CIPHER_CTX_set_padding(ctx->decrypt, 1);
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<Aes>(new Aes(mode, std::move(ctx)));
}

Bytes Aes::Encrypt(ByteView plain, ByteView iv) const {
    if (mode_ == Mode::Cbc && iv.size() != kBlockSize) {
        Log::Error("AES-CBC needs a 16-byte IV; nothing was enciphered.");
        return {};
    }
    EVP_CIPHER_CTX* ctx = contexts_->encrypt;
    // A null cipher and key keep the key schedule; only the IV and the state are reset.
    if (EVP_EncryptInit_ex(ctx, nullptr, nullptr, nullptr, mode_ == Mode::Cbc ? iv.data() : nullptr) != 1) return {};
    // Padding adds 1 to 16 bytes, so one spare block is enough.
    Bytes out(plain.size() + kBlockSize);
    int n1 = 0, n2 = 0;
    if (EVP_EncryptUpdate(ctx, out.data(), &n1, plain.data(), static_cast<int>(plain.size())) != 1) return {};
    // Writes the padded last block behind what Update produced. For 20 bytes of input, Update
    // gives 16 and this gives 16 more, 32 in all.
    if (EVP_EncryptFinal_ex(ctx, out.data() + n1, &n2) != 1) return {};
    out.resize(static_cast<std::size_t>(n1 + n2));
    return out;
}

std::optional<Bytes> Aes::Decrypt(ByteView cipher, ByteView iv) const {
    // Padding makes even an empty text one block long, so an empty cipher text cannot be genuine.
    if (cipher.empty() || cipher.size() % kBlockSize != 0) return std::nullopt;
    if (mode_ == Mode::Cbc && iv.size() != kBlockSize) return std::nullopt;
    EVP_CIPHER_CTX* ctx = contexts_->decrypt;
    if (EVP_DecryptInit_ex(ctx, nullptr, nullptr, nullptr, mode_ == Mode::Cbc ? iv.data() : nullptr) != 1) return std::nullopt;
    Bytes out(cipher.size() + kBlockSize);
    int n1 = 0, n2 = 0;
    if (EVP_DecryptUpdate(ctx, out.data(), &n1, cipher.data(), static_cast<int>(cipher.size())) != 1) return std::nullopt;
    // Checks and strips the padding; a wrong key or damaged text normally shows up here.
    if (EVP_DecryptFinal_ex(ctx, out.data() + n1, &n2) != 1) return std::nullopt;
    out.resize(static_cast<std::size_t>(n1 + n2));
    return out;
}

}  // namespace Engine
