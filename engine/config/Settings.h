#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

// Named text values of the build (cipher keys, file names, service identifiers), in three layers, each
// overriding the one before: the defaults file resources/settings.json, a settings.json of the same
// form in the data folder, and environment variables named WATERLINE_ + the name in upper snake case
// (securePrefsKey -> WATERLINE_SECURE_PREFS_KEY). Values are never logged: messages name the setting only.
class Settings {
public:
    using Rule = std::function<bool(const std::string&)>;
    using Environment = std::function<std::optional<std::string>(const std::string& variable)>;

    // A value that breaks its rule is refused with a logged error and the layer below stays in force.
    // With textOnly, a settings file must give the value as a JSON text: a number or a bool there is
    // refused rather than taken as its digits.
    void AddRule(const std::string& name, Rule rule, std::string requirement, bool textOnly = false);

    // Reads a JSON object of names to texts (numbers and bools are taken as their text). A missing
    // file is no error when optional; a damaged one is logged and skipped. Returns whether it was read.
    bool LoadFile(const std::filesystem::path& file, bool optional);
    // The same for the text of such a file; source names it in log lines.
    bool LoadText(const std::string& text, const std::string& source);
    // Overrides every known name (and every name a rule is given for) from the environment.
    void LoadEnvironment(const Environment& environment = ProcessEnvironment);
    // One value from code (tests, command line); checked against its rule like every other layer.
    bool Set(const std::string& name, const std::string& value, const std::string& source = "code");

    bool Has(const std::string& name) const { return values_.count(name) != 0; }
    // The value, or fallback when the setting is unknown.
    std::string Get(const std::string& name, const std::string& fallback = {}) const;
    std::vector<std::string> names() const;

    static std::string EnvironmentName(const std::string& name);
    static std::optional<std::string> ProcessEnvironment(const std::string& variable);

    // The settings of the run. Starts empty; the app (or a test) installs what it loaded.
    static const Settings& Active();
    static void SetActive(Settings settings);

private:
    struct Check {
        Rule rule;
        std::string requirement;
        bool textOnly = false;
    };
    std::map<std::string, std::string> values_;
    std::map<std::string, Check> rules_;
};

// True for a text that is well-formed UTF-8 whose encoding is 16, 24 or 32 bytes long (an AES key).
bool IsCipherKeyText(const std::string& text);
bool IsValidUtf8(const std::string& text);
// True for a name that stays one file inside its folder: 1 to 255 bytes of UTF-8 without control
// characters (no NUL), no "/" or "\\", not "." or "..".
bool IsPlainFileName(const std::string& text);
// True for a decimal number (as "2", "0.5", "1e3") that is finite and 0 or more.
bool IsNonNegativeNumber(const std::string& text);
// Rules for a decimal number from lowest to highest, and for a whole number in that range: "abc",
// "inf", "nan", "1e308" past the range or a sign past it are refused.
Settings::Rule NumberBetween(double lowest, double highest);
Settings::Rule WholeNumberBetween(long long lowest, long long highest);

}  // namespace Engine
