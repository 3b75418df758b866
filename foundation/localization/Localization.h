#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"

namespace Dorvel {

// Where the table finds fonts: the interface layer provides one (see UiFontLibrary). Tests may
// install their own.
class FontLibrary {
public:
    struct Request {
        Engine::AsyncOperation operation;                                    // done when the load ended
        std::shared_ptr<std::string> error = std::make_shared<std::string>();  // empty on success
    };
    virtual ~FontLibrary() = default;
    // Loads the font asset of a key ("NotoSansCJKjp-Medium SDF") on a later frame.
    virtual Request LoadAsync(const std::string& key) = 0;
    virtual bool HasFallback(const std::string& primaryFont, const std::string& key) const = 0;
    // Throws std::exception when the font cannot take it.
    virtual void AddFallback(const std::string& primaryFont, const std::string& key) = 0;
};

// The language table: every text the player reads, by text id, in the current language.
// One table is registered for the run; everything is reached through static members.
class Localization {
public:
    struct Item {
        std::string id;
        std::string text;
        float scale = 1;  // factor on a label's base font size for this entry; 1 keeps it
    };
    struct Language {
        std::string name;         // code, compared exactly: "EN", "FR", "DE", "KO", "JA", "ZH", "ZH-TW"
        std::vector<Item> items;
        // Built fresh on every call; an id listed twice resolves to its last entry.
        std::unordered_map<std::string, Item> Dictionary() const;
    };
    // Placeholder values by name ("0" -> "50").
    using Data = std::map<std::string, std::string>;

    std::vector<Language> languages;        // index 0 is the default language
    std::vector<std::string> primaryFonts;  // font keys the labels use; fallbacks are attached to them
    std::unordered_map<std::string, Item> itemDict;  // the current language's entries
    int currentLanguage = 0;

    // Reads the table under resources/<folder>/: Languages.json ({"languages": [names], "primaryFonts":
    // [keys]}) and one <name>.json per language ({"name", "items": [{"id", "text", "scale"}]}). Damaged
    // files are logged; their language is kept with the entries that could be read. Null when the
    // language list itself is missing.
    static std::shared_ptr<Localization> LoadFromResources(const std::string& folder = "Localization");
    // Loads and registers in one step; false when nothing could be loaded.
    static bool Load(const std::string& folder = "Localization");
    // Records the table as the instance and switches to language 0 when it has one.
    static void Register(std::shared_ptr<Localization> table);
    static void Unregister();
    static Localization* instance() { return instance_.get(); }

    static bool IsReady() { return instance_ != nullptr; }
    static std::optional<std::vector<std::string>> Languages();

    // The text of id with every {{name}} replaced from data (empty when data lacks the name); without
    // data the placeholders stay as typed. A missing id logs a warning and gives the id itself.
    static std::string GetText(const std::string& id);
    static std::string GetText(const std::string& id, const Data& data);
    static std::string GetText(const std::string& id, int languageIndex);
    static std::string GetText(const std::string& id, int languageIndex, const Data& data);
    static float GetScale(const std::string& id);
    static float GetScale(const std::string& id, int languageIndex);

    static void ChangeLanguage(int index);
    // The first language of that name; language 0 when none has it.
    static void ChangeLanguage(const std::string& name);
    static void NextLanguage();
    static std::string GetCurrentLanguageName();
    // Asked of the first language only, whichever is current.
    static bool HasID(const std::string& id);
    static bool IsDataRequired(const std::string& id);

    // Raised after a language change has refreshed the labels.
    static Engine::Event<>& OnLanguageChanged();
    static void SetOnLanguageChanged(Engine::Event<> event) { OnLanguageChanged() = std::move(event); }
    // Raised where every active label must refresh; LocalizedText listens while enabled.
    static Engine::Event<>& OnRefreshLabels();

    // The fallback font key of a language name ("JA" -> "NotoSansCJKjp-Medium SDF"), empty for none.
    static std::string FallbackFontKey(const std::string& languageName);
    static void SetFontLibrary(std::shared_ptr<FontLibrary> library) { fontLibrary_ = std::move(library); }
    static FontLibrary* fontLibrary() { return fontLibrary_.get(); }
    // The global loading overlay shown while a fallback font loads; set by the screen layer.
    static void SetLoadingOverlay(std::function<void()> show, std::function<void()> hide);

    // Replaces every {{name}} match left to right; values are not searched again.
    static std::string FillPlaceholders(const std::string& text, const Data& data);
    static bool HasPlaceholder(const std::string& text);

private:
    static void ChangeLanguageAsync(int index);
    static void FinishLanguageChange();
    static std::string Lookup(const std::unordered_map<std::string, Item>& map, const std::string& id, const Data* data);
    static const Language* LanguageAt(int index);

    static inline std::shared_ptr<Localization> instance_;
    static inline std::shared_ptr<FontLibrary> fontLibrary_;
    static inline std::function<void()> showOverlay_;
    static inline std::function<void()> hideOverlay_;
};

}  // namespace Dorvel
