#include "tools/inputfuzz/Targets.h"

#include <sstream>

#include "engine/config/Settings.h"
#include "engine/crypto/Aes.h"
#include "engine/crypto/Base64.h"
#include "engine/crypto/Fernet.h"
#include "engine/input/ScriptedInput.h"
#include "foundation/host/FoundationSettings.h"
#include "foundation/prefs/SecurePrefs.h"
#include "monetisation/experiments/MABData.h"
#include "rewards/day/DayService.h"

namespace ToolsInputFuzz {
namespace {

using Dorvel::SecurePrefs;

// The shipped keys of the save and of the experiment token; a fuzz run needs no secret of its own.
Engine::Settings ShippedSettings() {
    return Dorvel::FoundationSettings::Load(std::filesystem::path(WATERLINE_RESOURCE_DIR) / "settings.json", {},
                                            [](const std::string&) { return std::nullopt; });
}

// The save: its deciphered text is key and value lines. Each line is enciphered as the store does
// (a line starting with "!" is left as it is, to reach the refusal of a line that does not decipher),
// the whole is enciphered as the file is, read back, and every value read with every typed getter.
bool FeedSave(const std::string& text) {
    std::string lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines += line.rfind('!', 0) == 0 ? line.substr(1) : SecurePrefs::Encrypt(line);
        lines += '\n';
    }
    static const Engine::Settings settings = ShippedSettings();
    static const auto fileCipher = Engine::Aes::Create(Engine::AsBytes(settings.Get("securePrefsSerializeKey")));
    Engine::Bytes file = fileCipher->Encrypt(Engine::AsBytes(lines));
    // The store holds its keys enciphered: the plain ones come from the dictionary of the same file.
    auto plain = SecurePrefs::DeserializeToDictionary(file);
    if (!SecurePrefs::Deserialize(file) || !plain) return false;
    for (const auto& [key, value] : *plain) {
        (void)SecurePrefs::GetInt(key);
        (void)SecurePrefs::GetLong(key);
        (void)SecurePrefs::GetFloat(key);
        (void)SecurePrefs::GetBool(key);
        (void)SecurePrefs::GetString(key);
        (void)SecurePrefs::GetJson(key);
    }
    return true;
}

bool FeedExperiment(const std::string& text) {
    bool reply = Qel::ParseResponseData(text).has_value();
    bool answer = Qel::ParseMABIntersData(text).has_value();
    return reply || answer;
}

// The token as the reply carries it (Base64 of the token's text, possibly quoted), then the same
// text taken as the token itself.
bool FeedToken(const std::string& text) {
    static const Engine::Settings settings = ShippedSettings();
    static const auto fernet = Engine::Fernet::FromKey(settings.Get("mabTokenKey"));
    std::string stripped;
    for (char c : text)
        if (c != '"') stripped += c;
    bool any = false;
    if (auto decoded = Engine::Base64::Decode(stripped))
        any = fernet->Decrypt(Engine::AsText(*decoded), 300, 1'600'000'000).has_value();
    if (auto plain = fernet->Decrypt(text)) {
        (void)Qel::ParseMABIntersData(Engine::AsText(*plain));
        any = true;
    }
    return any;
}

}  // namespace

std::vector<Target> MakeTargets() {
    return {
        {"save", "the save file's deciphered key and value lines", FeedSave},
        {"day", "the day server's reply", [](const std::string& t) { return Water::DayService::ParseReply(t).has_value(); }},
        {"experiment", "the experiment service's reply and its answer", FeedExperiment},
        {"token", "the experiment answer's token", FeedToken},
        {"script", "an input script",
         [](const std::string& t) { return Engine::ScriptedInput::Parse(t, "fuzz").badLines == 0; }},
        {"settings", "a data folder's settings.json",
         [](const std::string& t) {
             // The shipped layer with the game's rules is read once; each text is the data folder's layer.
             static const Engine::Settings shipped = ShippedSettings();
             Engine::Settings s = shipped;
             return s.LoadText(t, "settings.json");
         }},
    };
}

}  // namespace ToolsInputFuzz
