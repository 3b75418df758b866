#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/crypto/Bytes.h"

namespace Engine {

// An RSA public key that enciphers with PKCS#1 v1.5 padding (at most size() - 11 bytes per call).
class RsaPublicKey {
public:
    // From PEM text ("PUBLIC KEY" or "RSA PUBLIC KEY"), or the Base64 body of a "PUBLIC KEY" alone.
    // Null (and the reason in error) when the text holds no RSA public key.
    static std::unique_ptr<RsaPublicKey> FromPem(std::string_view pem, std::string* error = nullptr);
    // From the XML key form: <RSAKeyValue><Modulus>B64</Modulus><Exponent>B64</Exponent></RSAKeyValue>, both
    // numbers big-endian in standard Base64 (white space inside them is ignored).
    static std::unique_ptr<RsaPublicKey> FromXml(std::string_view xml, std::string* error = nullptr);
    // From the modulus and public exponent as big-endian bytes.
    static std::unique_ptr<RsaPublicKey> FromComponents(ByteView modulus, ByteView exponent, std::string* error = nullptr);
    ~RsaPublicKey();
    RsaPublicKey(const RsaPublicKey&) = delete;
    RsaPublicKey& operator=(const RsaPublicKey&) = delete;

    // Modulus length in bytes.
    std::size_t size() const;
    // Nothing when the message is too long for the key.
    std::optional<Bytes> Encrypt(ByteView message) const;

private:
    struct Key;
    explicit RsaPublicKey(std::unique_ptr<Key> key);
    std::unique_ptr<Key> key_;
};

}  // namespace Engine
