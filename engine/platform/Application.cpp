/*
 * Answers what the device prefers and which device it is. A locale text comes from SDL, or from
 * the environment when SDL gives none, and LanguageFromLocale splits it into subtags and matches
 * them against a table. The device identifier is worked out once per process and kept. Quit only
 * passes a request to the current runtime, and does nothing when there is none.
 */
#include "engine/platform/Application.h"

#include <SDL.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/crypto/Hmac.h"
#include "engine/crypto/SecureRandom.h"
#include "engine/platform/SafeFile.h"

namespace Engine {
namespace {

std::string lower(std::string_view s) {
    std::string out;
    // tolower is undefined for negative values, which a plain char may hold for bytes above 0x7F,
    // so each byte goes through unsigned char first.
    for (char c : s) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

struct LanguageEntry {
    std::string_view code;
    SystemLanguage language;
};
constexpr std::array kLanguages{
    LanguageEntry{"en", SystemLanguage::English},    LanguageEntry{"fr", SystemLanguage::French},
    LanguageEntry{"de", SystemLanguage::German},     LanguageEntry{"es", SystemLanguage::Spanish},
    LanguageEntry{"it", SystemLanguage::Italian},    LanguageEntry{"pt", SystemLanguage::Portuguese},
    LanguageEntry{"nl", SystemLanguage::Dutch},      LanguageEntry{"ru", SystemLanguage::Russian},
    LanguageEntry{"pl", SystemLanguage::Polish},     LanguageEntry{"tr", SystemLanguage::Turkish},
    LanguageEntry{"ar", SystemLanguage::Arabic},     LanguageEntry{"ko", SystemLanguage::Korean},
    LanguageEntry{"ja", SystemLanguage::Japanese},   LanguageEntry{"zh", SystemLanguage::Chinese},
};

std::string localeFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        // A variable that is set but empty counts as unset, so LC_ALL="" still lets LANG decide.
        if (v && *v) return v;
    }
    return {};
}

}  // namespace

SystemLanguage Application::LanguageFromLocale(std::string_view locale) {
    // Drop the encoding and modifier: "zh_TW.UTF-8@euro".
    if (auto cut = locale.find_first_of(".@"); cut != std::string_view::npos) locale = locale.substr(0, cut);
    std::string text = lower(locale);
    std::vector<std::string> parts;
    size_t start = 0;
    // The loop ends once start has passed the end: "zh_hant_hk" (10 characters) is cut at 2, 7 and
    // 10, giving "zh", "hant" and "hk", and then start is 11. An empty text still yields one empty
    // part.
    while (start <= text.size()) {
        size_t end = text.find_first_of("-_", start);
        if (end == std::string::npos) end = text.size();
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (parts.empty() || parts[0].empty()) return SystemLanguage::Unknown;
    SystemLanguage found = SystemLanguage::Unknown;
    for (const auto& l : kLanguages)
        if (l.code == parts[0]) found = l.language;
    if (found != SystemLanguage::Chinese) return found;
    // The first subtag that decides wins, so "zh_Hans_HK" is simplified although "hk" alone would
    // mean traditional. Other subtags are passed over.
    for (size_t i = 1; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        if (p == "hans" || p == "cn" || p == "sg") return SystemLanguage::ChineseSimplified;
        if (p == "hant" || p == "tw" || p == "hk" || p == "mo") return SystemLanguage::ChineseTraditional;
    }
    return SystemLanguage::Chinese;
}

std::string Application::systemLocale() {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string out;
        if (locales[0].language) {
            out = locales[0].language;
            if (locales[0].country) out += std::string("_") + locales[0].country;
        }
        // Language and country were copied into out above, since the texts go with this block.
        SDL_free(locales);
        if (!out.empty()) return out;
    }
    std::string env = localeFromEnvironment();
    if (env == "C" || env == "POSIX") return {};
    return env;
}

SystemLanguage Application::systemLanguage() { return LanguageFromLocale(systemLocale()); }

std::string Application::deviceUniqueIdentifier() {
    // The static runs this once, even with several threads calling, so a random identifier also
    // stays the same until the process ends.
    static const std::string id = [] {
        std::string machine;
        for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
            auto read = SafeFile::ReadRegular(path, 4096);
            if (read.ok()) machine = AsText(read.content);
            while (!machine.empty() && (machine.back() == '\n' || machine.back() == ' ')) machine.pop_back();
            if (!machine.empty()) break;
        }
        // The loop below reads 16 bytes: the whole random value, or the first half of the 32-byte
        // HMAC. Each byte becomes two digits, so 0x3f gives "3f".
        Bytes digest = machine.empty() ? SecureRandom::Generate(16) : Hmac::Sha256(AsBytes(identifier()), AsBytes(machine));
        static const char* hex = "0123456789abcdef";
        std::string out;
        for (std::size_t i = 0; i < 16; ++i) {
            out += hex[digest[i] >> 4];
            out += hex[digest[i] & 15];
        }
        return out;
    }();
    return id;
}

void Application::Quit() {
    if (Runtime* rt = Runtime::Current()) rt->RequestQuit();
}

}  // namespace Engine
