/*
 * Plays the service side of the encrypted experiment exchange. The constructor makes an RSA key
 * pair and a Fernet token key, which tests hand to the game in its settings. Each POST reaches
 * Serve, which unwraps the token key, decrypts and checks the request, and answers with the
 * scripted text as a token. The script and the records are shared between Serve and the calls made
 * by tests, so one mutex guards them.
 */
#include "tests/monetisation/experiments/ExperimentServer.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <chrono>

#include "engine/crypto/Base64.h"
#include "engine/crypto/Fernet.h"
#include "engine/resources/Json.h"

namespace Testing {

// The header only declares this type, which keeps OpenSSL out of it; creating and deleting it must
// therefore stay in this file.
struct ExperimentServer::Key {
    EVP_PKEY* pkey = nullptr;
};

namespace {

// Writes one number of the key as big-endian bytes without leading zeros, in Base64. The usual
// exponent 65537 is the bytes 01 00 01 and becomes "AQAB".
std::string componentBase64(EVP_PKEY* pkey, const char* name) {
    BIGNUM* bn = nullptr;
    // A null pointer makes OpenSSL allocate the number, so it has to be freed here.
    EVP_PKEY_get_bn_param(pkey, name, &bn);
    Engine::Bytes bytes(static_cast<std::size_t>(BN_num_bytes(bn)));
    BN_bn2bin(bn, bytes.data());
    BN_free(bn);
    return Engine::Base64::Encode(bytes);
}

std::int64_t nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

ExperimentServer::ExperimentServer() : key_(new Key) {
    key_->pkey = EVP_RSA_gen(2048);
    publicKeyXml_ = "<RSAKeyValue>\n  <Modulus>" + componentBase64(key_->pkey, OSSL_PKEY_PARAM_RSA_N) + "</Modulus>\n  <Exponent>" +
                    componentBase64(key_->pkey, OSSL_PKEY_PARAM_RSA_E) + "</Exponent>\n</RSAKeyValue>";
    tokenKey_ = Engine::Fernet::GenerateKey();
    server_.Route("POST", "/production/databricks-categorical-mab-proxy", [this](const LoopbackServer::Request& r) { return Serve(r); });
}

ExperimentServer::~ExperimentServer() {
    // The server stops first, so that no request is still using the key when it is freed.
    server_.Stop();
    EVP_PKEY_free(key_->pkey);
    delete key_;
}

void ExperimentServer::SetAnswer(Answer answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    answer_ = std::move(answer);
}

std::vector<std::string> ExperimentServer::requests() const {
    // The list is copied under the lock; a reference would let the caller read while Serve
    // appends.
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

std::vector<std::string> ExperimentServer::problems() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return problems_;
}

LoopbackServer::Reply ExperimentServer::Serve(const LoopbackServer::Request& request) {
    // Held for the whole request. The refuse lambda relies on it and must not lock again, as the
    // mutex is not recursive.
    std::lock_guard<std::mutex> lock(mutex_);
    auto refuse = [this](const std::string& problem) {
        problems_.push_back(problem);
        return LoopbackServer::Reply{400, "{\"error\":\"" + problem + "\"}"};
    };
    auto type = request.headers.find("Content-Type");
    if (type == request.headers.end() || type->second != "application/json") return refuse("content type");
    Engine::Json body = Engine::Json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body["inputs"]["data"].is_array() || body["inputs"]["data"].size() != 1 ||
        !body["inputs"]["data"][0].is_string() || !body["inputs"]["key"].is_string())
        return refuse("body shape");
    // The wrapped key: RSA with PKCS#1 v1.5 padding under our public key.
    auto wrapped = Engine::Base64::Decode(body["inputs"]["key"].get<std::string>());
    if (!wrapped) return refuse("key base64");
    EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new(key_->pkey, nullptr);
    // On input n is the room in the buffer, on output the length of the deciphered key. A 2048-bit
    // key yields at most 256 bytes, so 512 is enough.
    std::size_t n = 512;
    Engine::Bytes keyBytes(n);
    bool ok = ctx && EVP_PKEY_decrypt_init(ctx) == 1 && EVP_PKEY_CTX_set_rsa_padding(ctx, RSA_PKCS1_PADDING) == 1 &&
              EVP_PKEY_decrypt(ctx, keyBytes.data(), &n, wrapped->data(), wrapped->size()) == 1;
    EVP_PKEY_CTX_free(ctx);
    if (!ok) return refuse("key decipher");
    std::string keyText(keyBytes.begin(), keyBytes.begin() + static_cast<std::ptrdiff_t>(n));
    if (keyText != tokenKey_) return refuse("token key");
    auto tokenText = Engine::Base64::Decode(body["inputs"]["data"][0].get<std::string>());
    auto fernet = Engine::Fernet::FromKey(keyText);
    auto plain = tokenText ? fernet->Decrypt(Engine::AsText(*tokenText), 60, nowSeconds()) : std::nullopt;
    if (!plain) return refuse("request token");
    std::string text = Engine::AsText(*plain);
    // Recorded before the field checks, so a test can still read a request that fails them.
    requests_.push_back(text);
    Engine::Json req = Engine::Json::parse(text, nullptr, false);
    if (req.is_discarded() || !req["user_id"].is_string() || req["user_id"].get<std::string>().empty() ||
        req["platform"] != "android" || req["endpoint_name"] != "categorical_mab" || req["ignore_cache"] != false ||
        !req["experiment_name"].is_string())
        return refuse("request fields");

    // A forged answer is a well-formed token under a fresh key, which the client's key cannot
    // verify.
    auto signer = answer_.forged ? Engine::Fernet::FromKey(Engine::Fernet::GenerateKey()) : fernet;
    std::string token = signer->Encrypt(Engine::AsBytes(answer_.plaintext), nowSeconds() - answer_.ageSeconds);
    std::string response = Engine::Base64::Encode(Engine::AsBytes(token));
    if (answer_.quoted) response = "\"" + response + "\"";
    return LoopbackServer::Reply{200, Engine::Json({{"response", response}}).dump()};
}

}  // namespace Testing
