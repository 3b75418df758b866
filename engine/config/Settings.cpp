/*
 * Keeps named text values and the rules that guard them. JSON files and environment variables both
 * end in Set, which asks the name's rule and overwrites the old value, so the order of the load
 * calls decides which source wins. Rules must be added before loading, because a value is checked
 * when it arrives and not again. Active gives the one set shared by the process, and the functions
 * at the end are checks that rules can be built from.
 */
#include "engine/config/Settings.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/SafeFile.h"
#include "engine/resources/Json.h"

namespace Engine {

void Settings::AddRule(const std::string& name, Rule rule, std::string requirement, bool textOnly) {
    rules_[name] = {std::move(rule), std::move(requirement), textOnly};
}

// A name without a rule is accepted as it is; a refused value leaves the stored one untouched.
bool Settings::Set(const std::string& name, const std::string& value, const std::string& source) {
    auto it = rules_.find(name);
    if (it != rules_.end() && !it->second.rule(value)) {
        Log::Error("The setting " + name + " from " + source + " was refused: it must be " + it->second.requirement + ".");
        return false;
    }
    values_[name] = value;
    return true;
}

bool Settings::LoadFile(const std::filesystem::path& file, bool optional) {
    // Settings are a few kilobytes; a pipe or a device in place of the file is never read.
    SafeFile::ReadResult read = SafeFile::ReadRegular(file, 1u << 20);
    if (read.status == SafeFile::Status::Missing) {
        if (!optional) Log::Error("The settings file " + file.string() + " is missing; built-in values are used.");
        return false;
    }
    if (!read.ok()) {
        Log::Error("The settings file cannot be read (" + read.error + "); it was skipped.");
        return false;
    }
    return LoadText(AsText(read.content), file.string());
}

bool Settings::LoadText(const std::string& text, const std::string& source) {
    auto json = ParseJson(text, source);
    if (!json) return false;
    if (!json->is_object()) {
        Log::Error("The settings file " + source + " must hold one JSON object; it was skipped.");
        return false;
    }
    // Entries stand alone: a refused one is logged, the rest still apply and the result stays
    // true.
    for (auto& [name, value] : json->items()) {
        // The rule is looked up here because Set sees text alone: the JSON number 1234567890123456
        // would reach it as 16 digits and pass as a 16-byte key.
        auto rule = rules_.find(name);
        if (value.is_string()) Set(name, value.get<std::string>(), source);
        else if (rule != rules_.end() && rule->second.textOnly)
            Log::Error("The setting " + name + " from " + source + " was refused: it must be a JSON text, " + rule->second.requirement + ".");
        else if (value.is_number() || value.is_boolean()) Set(name, value.dump(), source);
        else Log::Error("The setting " + name + " in " + source + " is not a text; it was skipped.");
    }
    return true;
}

void Settings::LoadEnvironment(const Environment& environment) {
    std::vector<std::string> known = names();
    for (auto& [name, check] : rules_)
        if (!values_.count(name)) known.push_back(name);
    for (const auto& name : known)
        if (auto value = environment(EnvironmentName(name))) Set(name, *value, "the environment");
}

std::string Settings::Get(const std::string& name, const std::string& fallback) const {
    auto it = values_.find(name);
    return it == values_.end() ? fallback : it->second;
}

std::vector<std::string> Settings::names() const {
    std::vector<std::string> out;
    for (auto& [name, value] : values_) out.push_back(name);
    return out;
}

std::string Settings::EnvironmentName(const std::string& name) {
    std::string out = "WATERLINE_";
    for (std::size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        // fooBar gives FOO_BAR after the prefix. Each capital past the first character gets its
        // own underscore, so fooID gives FOO_I_D, and foo_bar shares its variable with fooBar.
        if (c >= 'A' && c <= 'Z' && i > 0) out += '_';
        out += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return out;
}

std::optional<std::string> Settings::ProcessEnvironment(const std::string& variable) {
    const char* v = std::getenv(variable.c_str());
    if (!v) return std::nullopt;
    return std::string(v);
}

namespace {
Settings& active() {
    // Built on first use, so it is ready even for callers in static initialisers. SetActive
    // assigns into it, so references from Active stay valid but see the new content.
    static Settings settings;
    return settings;
}
}  // namespace

const Settings& Settings::Active() { return active(); }
void Settings::SetActive(Settings settings) { active() = std::move(settings); }

bool IsValidUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // The last byte of the sequence must lie inside the text: with size 3, i = 1 and extra =
        // 2, 1 + 2 >= 3 is refused.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size() + (extra == 0 ? 1 : 0)) return false;
        std::uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((cc >> 6) != 0x2) return false;
            // Six payload bits per byte: C3 A9 starts as 3 and becomes 3 * 64 + 41 = 233, U+00E9.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

bool IsPlainFileName(const std::string& text) {
    if (text.empty() || text.size() > 255 || text == "." || text == ".." || !IsValidUtf8(text)) return false;
    // Read as unsigned, since a signed char would make UTF-8 bytes from 0x80 up negative and
    // refuse them as control characters.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
    return true;
}

bool IsNonNegativeNumber(const std::string& text) {
    double v = 0;
    // from_chars ignores the locale and skips no spaces; comparing end with the text's end refuses
    // trailing characters, as in "5px".
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    return !text.empty() && ec == std::errc{} && end == text.data() + text.size() && std::isfinite(v) && v >= 0;
}

Settings::Rule NumberBetween(double lowest, double highest) {
    return [lowest, highest](const std::string& text) {
        double v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
        return !text.empty() && ec == std::errc{} && end == text.data() + text.size() && std::isfinite(v) && v >= lowest &&
               v <= highest;
    };
}

Settings::Rule WholeNumberBetween(long long lowest, long long highest) {
    return [lowest, highest](const std::string& text) {
        long long v = 0;
        // Parsing stops at the first non-digit, so "1.5" and "1e3" fail the end test, and a number
        // too big for long long sets ec.
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        return !text.empty() && ec == std::errc{} && end == text.data() + text.size() && v >= lowest && v <= highest;
    };
}

bool IsCipherKeyText(const std::string& text) {
    return (text.size() == 16 || text.size() == 24 || text.size() == 32) && IsValidUtf8(text);
}

}  // namespace Engine
