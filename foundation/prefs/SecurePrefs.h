#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/crypto/Bytes.h"
#include "engine/resources/Json.h"

namespace Dorvel {

// The one persistent key-value store: texts under text keys, every key and every value kept enciphered
// (Base64 of AES-ECB/PKCS#7 under the entry key). The save file is the lines "enc(key)\n enc(value)\n"
// of every entry, enciphered whole with the file key and written raw (see Serialize).
//
// Typed reads of a text that does not parse as the asked type log an error and give the type's missing
// value; nothing is thrown at the caller.
class SecurePrefs {
public:
    // Replaces the store by an empty one with ciphers from the two key texts (UTF-8, 16, 24 or 32 bytes).
    // A bad key leaves the store as it was (closed, when it never opened) and gives false with the reason.
    static bool Init(const std::string& key, const std::string& serializeKey, std::string* error = nullptr);
    static bool IsInitialized();
    // Closes the store (tests and a new run in the same process).
    static void Shutdown();

    static bool HasKey(const std::string& key);
    static bool DeleteKey(const std::string& key);
    static void Clear();
    // The stored keys in their enciphered form.
    static std::vector<std::string> Keys();
    static int count();

    static void SetInt(const std::string& key, std::int32_t value);
    static std::int32_t GetInt(const std::string& key);
    static std::int32_t AddInt(const std::string& key, std::int32_t delta);  // wraps at 32 bits
    static void SetLong(const std::string& key, std::int64_t value);
    static std::int64_t GetLong(const std::string& key);
    static std::int64_t AddLong(const std::string& key, std::int64_t delta);  // wraps at 64 bits
    static void SetFloat(const std::string& key, float value);
    // "." decimals first, then ",", as older files may hold either.
    static float GetFloat(const std::string& key);
    static float AddFloat(const std::string& key, float delta);
    static void SetBool(const std::string& key, bool value);
    static bool GetBool(const std::string& key);
    static void SetString(const std::string& key, const std::string& value);
    static std::string GetString(const std::string& key);
    static void SetJson(const std::string& key, const Engine::Json& record);
    static void SetJson(const std::string& key, const std::string& jsonText);
    // Null JSON when missing or unreadable.
    static Engine::Json GetJson(const std::string& key);

    // Entry cipher on its own: Base64 of AES of the UTF-8 text, and back (nothing when damaged).
    static std::string Encrypt(const std::string& text);
    static std::optional<std::string> Decrypt(const std::string& text);

    // The save file content; nothing before Init.
    static std::optional<Engine::Bytes> Serialize();
    // Replaces the store's entries by those of a save file content, only when the whole content decodes
    // (every line pair deciphers, no key twice); otherwise the store stays as it was and false is given.
    static bool Deserialize(Engine::ByteView content, std::string* error = nullptr);
    // Decodes a save file content into plain key -> plain value; the store is not touched.
    static std::optional<std::map<std::string, std::string>> DeserializeToDictionary(Engine::ByteView content,
                                                                                      std::string* error = nullptr);

    static int boolToInt(bool value) { return value ? 1 : 0; }
    static bool intToBool(int value) { return value != 0; }
    static std::string longToString(std::int64_t value);
    static std::int64_t stringToLong(const std::string& text);

private:
    static std::optional<std::string> rawGet(const std::string& key);
    static void rawSet(const std::string& key, const std::string& value);
};

}  // namespace Dorvel
