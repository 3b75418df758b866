/*
 * Keeps a process-wide map of enciphered texts and turns it into a save file content and back. The
 * typed setters format a value as text and pass it to rawSet, which enciphers key and value; the
 * getters go through rawGet and then parse, falling back to a default. Init must succeed before
 * entries can be read or written. Changes stay in memory until a caller takes the bytes from
 * Serialize and writes them out; Deserialize is the way back in.
 */
#include "foundation/prefs/SecurePrefs.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/crypto/Aes.h"
#include "engine/crypto/Base64.h"
#include "foundation/prefs/NumberText.h"

namespace Dorvel {

using Engine::Aes;
using Engine::Base64;
using Engine::Bytes;
using Engine::ByteView;
using Engine::Log;

namespace {

// Both ciphers are set whenever isInitialized is true: Init and Shutdown change all the members
// together. Code that has checked the flag can therefore use the ciphers without a null check.
struct Store {
    std::map<std::string, std::string> dict;  // enciphered key -> enciphered value
    std::unique_ptr<Aes> entryCipher;
    std::unique_ptr<Aes> fileCipher;
    bool isInitialized = false;
};

Store& store() {
    static Store s;
    return s;
}

// Guards the operations that need a cipher; a call made too early is logged under its name and
// then falls back to a missing value or does nothing.
bool ready(const char* operation) {
    if (store().isInitialized) return true;
    Log::Error(std::string("SecurePrefs.") + operation + " was called before the store was opened.");
    return false;
}

// ECB uses no random start value, so the same text under the same key gives the same result each
// time. The lookups depend on this: they encipher the asked key and search dict for that exact
// text.
std::string enc(const Aes& cipher, const std::string& text) { return Base64::Encode(cipher.Encrypt(Engine::AsBytes(text))); }

// Undoes enc in reverse order, Base64 first and then the cipher; a failure in either step gives
// nothing.
std::optional<std::string> dec(const Aes& cipher, const std::string& text) {
    auto raw = Base64::Decode(text);
    if (!raw) return std::nullopt;
    auto plain = cipher.Decrypt(*raw);
    if (!plain) return std::nullopt;
    return Engine::AsText(*plain);
}

// Splits at "\n", "\r\n" or "\r"; a final line end opens no empty line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string current;
    bool open = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n' || c == '\r') {
            lines.push_back(std::move(current));
            // A moved-from string has no promised content, so it is cleared before the next line
            // is built.
            current.clear();
            open = false;
            // Steps over the second half of "\r\n", which would otherwise count as an extra empty
            // line: "a\r\nb" gives "a" and "b", while "a\n\nb" gives three lines.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            current += c;
            open = true;
        }
    }
    if (open) lines.push_back(std::move(current));
    return lines;
}

// Deciphers a save file content into enciphered pairs, checking that every line deciphers. With plain
// set, the pairs are given deciphered.
std::optional<std::map<std::string, std::string>> decodeFile(ByteView content, bool plain, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<std::map<std::string, std::string>> {
        if (error) *error = why;
        return std::nullopt;
    };
    Store& s = store();
    if (!s.isInitialized) return fail("the store is not open");
    auto text = s.fileCipher->Decrypt(content);
    if (!text) {
        // The size is looked at only after deciphering failed, to choose the message: a size that
        // is no multiple of the block points to a cut or foreign file, a whole number of blocks to
        // a wrong key or damage.
        if (content.size() % Aes::kBlockSize != 0) return fail("Length of the data to decrypt is invalid (" + std::to_string(content.size()) + " bytes).");
        return fail("Padding is invalid and cannot be removed (another key, or damaged data).");
    }
    std::vector<std::string> lines = splitLines(Engine::AsText(*text));
    // Keys and values alternate, so an even count is needed before the loop below may read lines[i
    // + 1].
    if (lines.size() % 2 != 0) return fail("The last key has no value line (" + std::to_string(lines.size()) + " lines).");
    std::map<std::string, std::string> out;
    for (std::size_t i = 0; i < lines.size(); i += 2) {
        auto key = dec(*s.entryCipher, lines[i]);
        auto value = dec(*s.entryCipher, lines[i + 1]);
        if (!key || !value) return fail("Line " + std::to_string(key ? i + 2 : i + 1) + " is not an enciphered entry.");
        // Both texts are deciphered even when plain is false, as a check; the original enciphered
        // lines are then kept, ready for dict without enciphering them again.
        const std::string& k = plain ? *key : lines[i];
        if (out.count(k)) return fail("An item with the same key has already been added (line " + std::to_string(i + 1) + ").");
        out.emplace(k, plain ? *value : lines[i + 1]);
    }
    return out;
}

// The shared fallback of the typed getters: a text that did not parse is logged and becomes T{},
// which is 0 or false, the same result as for a missing key.
template <class T>
T parsed(const std::string& key, const std::optional<T>& value, const char* type) {
    if (value) return *value;
    Log::Error("SecurePrefs: the value of a key is not a valid " + std::string(type) + "; the default was used.");
    (void)key;  // keys may be secret-ish; the message stays generic
    return T{};
}

}  // namespace

bool SecurePrefs::Init(const std::string& key, const std::string& serializeKey, std::string* error) {
    // Both ciphers are built in locals first, so a bad second key cannot leave the store half
    // replaced. The second is tried only when the first succeeded, which keeps why matched to the
    // key named in the message.
    std::string why;
    auto entry = Aes::Create(Engine::AsBytes(key), Aes::Mode::Ecb, &why);
    std::unique_ptr<Aes> file;
    if (entry) file = Aes::Create(Engine::AsBytes(serializeKey), Aes::Mode::Ecb, &why);
    if (!entry || !file) {
        if (error) *error = (entry ? "securePrefsSerializeKey: " : "securePrefsKey: ") + why;
        return false;
    }
    Store& s = store();
    // The old entries were enciphered under the previous entry key and could not be found with a
    // new one. A repeated Init therefore drops them, even when the keys are the same.
    s.dict.clear();
    s.entryCipher = std::move(entry);
    s.fileCipher = std::move(file);
    s.isInitialized = true;
    return true;
}

bool SecurePrefs::IsInitialized() { return store().isInitialized; }

void SecurePrefs::Shutdown() {
    Store& s = store();
    s.dict.clear();
    s.entryCipher.reset();
    s.fileCipher.reset();
    s.isInitialized = false;
}

// A missing key gives nothing without a log, as that is a normal case; a value that does not
// decipher gives nothing too, but is logged.
std::optional<std::string> SecurePrefs::rawGet(const std::string& key) {
    if (!ready("Get")) return std::nullopt;
    Store& s = store();
    auto it = s.dict.find(enc(*s.entryCipher, key));
    if (it == s.dict.end()) return std::nullopt;
    auto plain = dec(*s.entryCipher, it->second);
    if (!plain) Log::Error("SecurePrefs: a stored value is not valid enciphered text; the default was used.");
    return plain;
}

void SecurePrefs::rawSet(const std::string& key, const std::string& value) {
    if (!ready("Set")) return;
    Store& s = store();
    s.dict[enc(*s.entryCipher, key)] = enc(*s.entryCipher, value);
}

bool SecurePrefs::HasKey(const std::string& key) {
    if (!ready("HasKey")) return false;
    Store& s = store();
    return s.dict.count(enc(*s.entryCipher, key)) != 0;
}

bool SecurePrefs::DeleteKey(const std::string& key) {
    if (!ready("DeleteKey")) return false;
    Store& s = store();
    return s.dict.erase(enc(*s.entryCipher, key)) != 0;
}

void SecurePrefs::Clear() { store().dict.clear(); }

std::vector<std::string> SecurePrefs::Keys() {
    std::vector<std::string> out;
    for (auto& [k, v] : store().dict) out.push_back(k);
    return out;
}

int SecurePrefs::count() { return static_cast<int>(store().dict.size()); }

void SecurePrefs::SetInt(const std::string& key, std::int32_t value) { rawSet(key, NumberText::Int(value)); }
std::int32_t SecurePrefs::GetInt(const std::string& key) {
    auto text = rawGet(key);
    return text ? parsed(key, NumberText::ParseInt32(*text), "int") : 0;
}
std::int32_t SecurePrefs::AddInt(const std::string& key, std::int32_t delta) {
    // Adds as unsigned because signed overflow is undefined in C++: 2147483647 + 1 becomes
    // -2147483648. A missing or unparsable value counts as 0, so the result is then delta itself,
    // and it replaces the stored text.
    auto sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(GetInt(key)) + static_cast<std::uint32_t>(delta));
    SetInt(key, sum);
    return sum;
}

void SecurePrefs::SetLong(const std::string& key, std::int64_t value) { rawSet(key, NumberText::Int(value)); }
std::int64_t SecurePrefs::GetLong(const std::string& key) {
    auto text = rawGet(key);
    return text ? parsed(key, NumberText::ParseInt64(*text), "long") : 0;
}
std::int64_t SecurePrefs::AddLong(const std::string& key, std::int64_t delta) {
    auto sum = static_cast<std::int64_t>(static_cast<std::uint64_t>(GetLong(key)) + static_cast<std::uint64_t>(delta));
    SetLong(key, sum);
    return sum;
}

void SecurePrefs::SetFloat(const std::string& key, float value) { rawSet(key, NumberText::Float(value)); }
float SecurePrefs::GetFloat(const std::string& key) {
    auto text = rawGet(key);
    if (!text) return 0;
    auto v = NumberText::ParseFloat(*text, '.');
    // A text such as "1,5" fails the first parse and is read here as 1.5; an error is logged only
    // when both forms fail.
    if (!v) v = NumberText::ParseFloat(*text, ',');
    return parsed(key, v, "float");
}
// Returns the sum as computed, while the store keeps the text form with at most 7 significant
// digits, so a later GetFloat may differ slightly from it.
float SecurePrefs::AddFloat(const std::string& key, float delta) {
    float sum = GetFloat(key) + delta;
    SetFloat(key, sum);
    return sum;
}

void SecurePrefs::SetBool(const std::string& key, bool value) { rawSet(key, value ? "True" : "False"); }
bool SecurePrefs::GetBool(const std::string& key) {
    auto text = rawGet(key);
    return text ? parsed(key, NumberText::ParseBool(*text), "bool") : false;
}

void SecurePrefs::SetString(const std::string& key, const std::string& value) { rawSet(key, value); }
// A missing key and a stored empty text both give an empty string; HasKey tells them apart.
std::string SecurePrefs::GetString(const std::string& key) { return rawGet(key).value_or(std::string()); }

void SecurePrefs::SetJson(const std::string& key, const Engine::Json& record) { rawSet(key, record.dump()); }
void SecurePrefs::SetJson(const std::string& key, const std::string& jsonText) { rawSet(key, jsonText); }
Engine::Json SecurePrefs::GetJson(const std::string& key) {
    auto text = rawGet(key);
    if (!text) return nullptr;
    auto json = Engine::ParseJson(*text, "a stored record");
    return json ? *json : Engine::Json(nullptr);
}

std::string SecurePrefs::Encrypt(const std::string& text) {
    if (!ready("Encrypt")) return {};
    return enc(*store().entryCipher, text);
}
std::optional<std::string> SecurePrefs::Decrypt(const std::string& text) {
    if (!ready("Decrypt")) return std::nullopt;
    return dec(*store().entryCipher, text);
}

std::optional<Bytes> SecurePrefs::Serialize() {
    Store& s = store();
    if (!s.isInitialized) return std::nullopt;
    std::string plain;
    std::size_t size = 0;
    // The 2 counts the line ends after key and value. Reserving the total avoids repeated growth
    // while the text is built.
    for (auto& [k, v] : s.dict) size += k.size() + v.size() + 2;
    plain.reserve(size);
    // The map is walked in sorted order, so equal entries under equal keys give equal bytes. The
    // format relies on the enciphered texts holding no line ends of their own.
    for (auto& [k, v] : s.dict) {
        plain += k;
        plain += '\n';
        plain += v;
        plain += '\n';
    }
    return s.fileCipher->Encrypt(Engine::AsBytes(plain));
}

bool SecurePrefs::Deserialize(ByteView content, std::string* error) {
    // Decodes into a separate map and moves it in only on success, so a failure halfway loses no
    // entries. Both keys given to Init must be those the content was written with.
    auto decoded = decodeFile(content, false, error);
    if (!decoded) return false;
    store().dict = std::move(*decoded);
    return true;
}

std::optional<std::map<std::string, std::string>> SecurePrefs::DeserializeToDictionary(ByteView content, std::string* error) {
    return decodeFile(content, true, error);
}

std::string SecurePrefs::longToString(std::int64_t value) { return NumberText::Int(value); }
std::int64_t SecurePrefs::stringToLong(const std::string& text) {
    auto v = NumberText::ParseInt64(text);
    if (!v) Log::Error("SecurePrefs.stringToLong: the text is not a whole number; 0 was used.");
    return v.value_or(0);
}

}  // namespace Dorvel
