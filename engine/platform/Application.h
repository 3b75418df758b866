#pragma once
#include <string>
#include <string_view>

namespace Engine {

// Languages the device may report. Chinese comes in three forms: the script or region was simplified,
// traditional, or not given at all.
enum class SystemLanguage {
    Unknown,
    English,
    French,
    German,
    Spanish,
    Italian,
    Portuguese,
    Dutch,
    Russian,
    Polish,
    Turkish,
    Arabic,
    Korean,
    Japanese,
    Chinese,             // no script or region given
    ChineseSimplified,   // zh-Hans, zh_CN, zh_SG
    ChineseTraditional,  // zh-Hant, zh_TW, zh_HK, zh_MO
};

// The application as the operating system sees it.
class Application {
public:
    static std::string_view productName() { return "Waterline"; }
    static std::string_view version() { return "0.1.0"; }
    // The package identifier services know the app by.
    static std::string_view identifier() { return "org.waterline.game"; }
    // A stable identifier of this device for this app: a keyed hash of the machine id (so other apps
    // cannot match it), 32 hex digits; a random one for the process when the machine has no id.
    static std::string deviceUniqueIdentifier();

    // The device's first preferred language (SDL's preferred locales, else LC_ALL, LC_MESSAGES, LANG).
    static SystemLanguage systemLanguage();
    // The locale text it came from ("fr_FR", "zh-Hant"), empty when none is known.
    static std::string systemLocale();
    // "de_DE.UTF-8", "zh-TW", "zh_Hans_CN", "pt" ... to a language.
    static SystemLanguage LanguageFromLocale(std::string_view locale);

    // Asks the runtime to end after the current frame; the close notices follow as for a window close.
    static void Quit();
};

}  // namespace Engine
