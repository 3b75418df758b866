/*
 * Loads the language tables, answers text and scale lookups and switches the current language.
 * LoadFromResources builds a table, Register makes it the active one and selects its first
 * language, and ChangeLanguage copies that language's items into itemDict, which the lookups
 * without a language index read. A switch then goes through ChangeLanguageAsync, which may first
 * load a fallback font, and ends in FinishLanguageChange, where the listeners are told. Lookups
 * that find nothing return the id itself, so a missing text shows up on screen instead of failing.
 */
#include "foundation/localization/Localization.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Dorvel {

using Engine::Log;

// Builds a new map on each call. When an id occurs twice the later item wins, so a text from a
// table folder replaces one with the same id in the main language file.
std::unordered_map<std::string, Localization::Item> Localization::Language::Dictionary() const {
    std::unordered_map<std::string, Item> map;
    map.reserve(items.size());
    for (const Item& item : items) map[item.id] = item;
    return map;
}

namespace {

bool IsWordByte(unsigned char c) {
    // Bytes of non-ASCII characters count as word characters, as letters of any script do.
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}

// Finds the next {{name}} at or after from; returns false when there is none.
bool NextPlaceholder(const std::string& text, size_t from, size_t& start, size_t& end, std::string& name) {
    // The search resumes one character further on, not two, so that "{{{hp}}" still yields the
    // placeholder that starts at its second brace.
    for (size_t at = text.find("{{", from); at != std::string::npos; at = text.find("{{", at + 1)) {
        size_t k = at + 2;
        while (k < text.size() && IsWordByte(static_cast<unsigned char>(text[k]))) ++k;
        // At least one word character is needed, so "{{}}" stays in the text as it is.
        if (k > at + 2 && text.compare(k, 2, "}}") == 0) {
            start = at;
            end = k + 2;
            name = text.substr(at + 2, k - at - 2);
            return true;
        }
    }
    return false;
}

// Keeps whatever can be read: a malformed file gives a language without texts, and a malformed
// entry is left out alone. The name written in the file takes precedence over fallbackName.
Localization::Language ReadLanguage(const Engine::Json& json, const std::string& fallbackName, const std::string& source) {
    Localization::Language lang;
    lang.name = fallbackName;
    if (!json.is_object()) {
        Log::Error("The language file " + source + " is not a JSON object; the language has no texts.");
        return lang;
    }
    if (json.contains("name") && json["name"].is_string()) lang.name = json["name"].get<std::string>();
    if (!json.contains("items")) return lang;
    if (!json["items"].is_array()) {
        Log::Error("In " + source + ", \"items\" is not a list; the language has no texts.");
        return lang;
    }
    int index = 0;
    for (const auto& entry : json["items"]) {
        // Counted before the checks, so the numbers in the messages start at 1 and include skipped
        // entries.
        ++index;
        // Only the id is compulsory; a missing text becomes empty and a missing scale becomes 1.
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string() ||
            (entry.contains("text") && !entry["text"].is_string()) || (entry.contains("scale") && !entry["scale"].is_number())) {
            Log::Error("In " + source + ", entry " + std::to_string(index) + " is not {\"id\", \"text\", \"scale\"}; skipped.");
            continue;
        }
        Localization::Item item;
        item.id = entry["id"].get<std::string>();
        item.text = entry.value("text", std::string{});
        item.scale = entry.value("scale", 1.0f);
        // Written as a negation so that a NaN would be refused as well.
        if (!(item.scale > 0)) {
            Log::Error("In " + source + ", the text " + item.id + " has a scale that is not positive; 1 is used.");
            item.scale = 1;
        }
        lang.items.push_back(std::move(item));
    }
    return lang;
}

}  // namespace

// Returns null only when the language list itself is unusable; trouble in a single language is
// logged and the rest still loads. The active table is not touched here.
std::shared_ptr<Localization> Localization::LoadFromResources(const std::string& folder) {
    const std::string listPath = folder + "/Languages";
    auto list = Engine::Resources::LoadJson(listPath);
    if (!list) {
        Log::Error("The language list " + listPath + " does not exist or cannot be read.");
        return nullptr;
    }
    if (!list->is_object() || !(*list)["languages"].is_array()) {
        Log::Error("The language list " + listPath + " has no \"languages\" list.");
        return nullptr;
    }
    auto table = std::make_shared<Localization>();
    for (const auto& name : (*list)["languages"]) {
        if (!name.is_string()) {
            Log::Error("In " + listPath + ", a language name is not a text; skipped.");
            continue;
        }
        const std::string code = name.get<std::string>();
        const std::string path = folder + "/" + code;
        auto json = Engine::Resources::LoadJson(path);
        if (!json) {
            Log::Error("The language file " + path + " does not exist or cannot be read; the language has no texts.");
            // The empty language holds its place, because languages are chosen by index and those
            // after it would otherwise move up by one.
            table->languages.push_back({code, {}});
            continue;
        }
        auto lang = ReadLanguage(*json, code, path);
        // Each subsystem keeps its texts in a table folder of its own ("Shell/EN"), so screens
        // built side by side never edit one file; a folder without this language adds nothing.
        if (list->contains("tables") && (*list)["tables"].is_array()) {
            for (const auto& tableName : (*list)["tables"]) {
                if (!tableName.is_string()) continue;
                const std::string partPath = folder + "/" + tableName.get<std::string>() + "/" + code;
                if (!Engine::Resources::Exists(partPath)) continue;
                auto part = Engine::Resources::LoadJson(partPath);
                if (!part) {
                    Log::Error("The language file " + partPath + " cannot be read; its texts are missing.");
                    continue;
                }
                auto extra = ReadLanguage(*part, code, partPath);
                // Appended after the main file's items, which is what lets them win in Dictionary.
                // Only the items are taken; a name in the part file has no effect.
                for (auto& item : extra.items) lang.items.push_back(std::move(item));
            }
        }
        table->languages.push_back(std::move(lang));
    }
    if (list->contains("primaryFonts") && (*list)["primaryFonts"].is_array())
        for (const auto& f : (*list)["primaryFonts"])
            if (f.is_string()) table->primaryFonts.push_back(f.get<std::string>());
    return table;
}

bool Localization::Load(const std::string& folder) {
    auto table = LoadFromResources(folder);
    // On failure the table registered before stays in use.
    if (!table) return false;
    Register(std::move(table));
    return true;
}

// Selecting language 0 runs the full change, including the font step and the events. A null table
// leaves none active, and neither that nor a table without languages raises an event.
void Localization::Register(std::shared_ptr<Localization> table) {
    instance_ = std::move(table);
    if (instance_ && !instance_->languages.empty()) ChangeLanguage(0);
}

void Localization::Unregister() { instance_.reset(); }

std::optional<std::vector<std::string>> Localization::Languages() {
    if (!instance_) return std::nullopt;
    std::vector<std::string> names;
    for (const auto& l : instance_->languages) names.push_back(l.name);
    return names;
}

const Localization::Language* Localization::LanguageAt(int index) {
    if (!instance_ || index < 0 || index >= static_cast<int>(instance_->languages.size())) return nullptr;
    // Points into the active table, so it must not be kept beyond a Register or Unregister.
    return &instance_->languages[static_cast<size_t>(index)];
}

// With name set to Ann, "Hi {{name}}!" becomes "Hi Ann!". A placeholder that data does not hold is
// removed, and inserted values are not searched for further placeholders, since the scan runs over
// the original text only.
std::string Localization::FillPlaceholders(const std::string& text, const Data& data) {
    std::string out;
    size_t from = 0, start = 0, end = 0;
    std::string name;
    while (NextPlaceholder(text, from, start, end, name)) {
        out.append(text, from, start - from);
        auto it = data.find(name);
        if (it != data.end()) out += it->second;
        from = end;
    }
    out.append(text, from, std::string::npos);
    return out;
}

bool Localization::HasPlaceholder(const std::string& text) {
    size_t start = 0, end = 0;
    std::string name;
    return NextPlaceholder(text, 0, start, end, name);
}

// Without data the placeholders stay visible in the result; with data, even an empty set, they are
// filled or removed.
std::string Localization::Lookup(const std::unordered_map<std::string, Item>& map, const std::string& id, const Data* data) {
    auto it = map.find(id);
    if (it == map.end()) {
        Log::Warning("String with ID " + id + " does not exist.");
        return id;
    }
    return data ? FillPlaceholders(it->second.text, *data) : it->second.text;
}

std::string Localization::GetText(const std::string& id) {
    if (!instance_) {
        Log::Warning("String with ID " + id + " does not exist.");
        return id;
    }
    return Lookup(instance_->itemDict, id, nullptr);
}

std::string Localization::GetText(const std::string& id, const Data& data) {
    if (!instance_) {
        Log::Warning("String with ID " + id + " does not exist.");
        return id;
    }
    return Lookup(instance_->itemDict, id, &data);
}

std::string Localization::GetText(const std::string& id, int languageIndex) {
    const Language* lang = LanguageAt(languageIndex);
    if (!lang) {
        Log::Warning("String with ID " + id + " does not exist.");
        return id;
    }
    // Asking for a language by index builds that language's whole map for this one lookup, unlike
    // the overloads that use itemDict, so it is costly in a loop.
    return Lookup(lang->Dictionary(), id, nullptr);
}

std::string Localization::GetText(const std::string& id, int languageIndex, const Data& data) {
    const Language* lang = LanguageAt(languageIndex);
    if (!lang) {
        Log::Warning("String with ID " + id + " does not exist.");
        return id;
    }
    return Lookup(lang->Dictionary(), id, &data);
}

float Localization::GetScale(const std::string& id) {
    if (!instance_) return 1;
    auto it = instance_->itemDict.find(id);
    // An unknown id gets the neutral scale 1, without a warning.
    return it == instance_->itemDict.end() ? 1.0f : it->second.scale;
}

float Localization::GetScale(const std::string& id, int languageIndex) {
    const Language* lang = LanguageAt(languageIndex);
    if (!lang) return 1;
    auto map = lang->Dictionary();
    auto it = map.find(id);
    return it == map.end() ? 1.0f : it->second.scale;
}

// An index out of range changes nothing and raises no event.
void Localization::ChangeLanguage(int index) {
    const Language* lang = LanguageAt(index);
    if (!lang) {
        Log::Error("There is no language " + std::to_string(index) + " in the table; the language stays.");
        return;
    }
    instance_->currentLanguage = index;
    // The map must be in place before the next call, which may notify listeners at once, and they
    // read their texts from it.
    instance_->itemDict = lang->Dictionary();
    ChangeLanguageAsync(index);
}

void Localization::ChangeLanguage(const std::string& name) {
    if (!instance_) return;
    // A name that matches no language selects the first one.
    int index = 0;
    for (size_t i = 0; i < instance_->languages.size(); ++i) {
        if (instance_->languages[i].name == name) {
            index = static_cast<int>(i);
            break;
        }
    }
    ChangeLanguage(index);
}

void Localization::NextLanguage() {
    if (!instance_ || instance_->languages.empty()) return;
    int next = instance_->currentLanguage + 1;
    // Wraps around: with three languages, index 2 is followed by 0.
    if (next >= static_cast<int>(instance_->languages.size())) next = 0;
    ChangeLanguage(next);
}

std::string Localization::GetCurrentLanguageName() {
    const Language* lang = instance_ ? LanguageAt(instance_->currentLanguage) : nullptr;
    return lang ? lang->name : std::string{};
}

// Looks in the first language, whatever the current one is, so an id found only in another
// language counts as absent.
bool Localization::HasID(const std::string& id) {
    const Language* first = LanguageAt(0);
    if (!first) return false;
    for (const Item& item : first->items)
        if (item.id == id) return true;
    return false;
}

bool Localization::IsDataRequired(const std::string& id) {
    const Language* first = LanguageAt(0);
    if (!first) return false;
    // Going through the map judges the same text a lookup would return when an id occurs twice.
    auto map = first->Dictionary();
    auto it = map.find(id);
    return it != map.end() && HasPlaceholder(it->second.text);
}

// The events belong to no table, so subscriptions last when another table is registered.
Engine::Event<>& Localization::OnLanguageChanged() {
    static Engine::Event<> event;
    return event;
}

Engine::Event<>& Localization::OnRefreshLabels() {
    static Engine::Event<> event;
    return event;
}

// Compared with the language's name, which its file may set, not with the code in the language
// list. An empty key means that no extra font has to be loaded.
std::string Localization::FallbackFontKey(const std::string& languageName) {
    if (languageName == "ZH") return "NotoSansCJKsc-Medium SDF";
    if (languageName == "ZH-TW") return "NotoSansCJKtc-Medium SDF";
    if (languageName == "JA") return "NotoSansCJKjp-Medium SDF";
    if (languageName == "KO") return "NotoSansCJKkr-Medium SDF";
    if (languageName == "DE") return "Poppins-Medium SDF DE";
    if (languageName == "FR") return "Poppins-Medium SDF FR";
    return {};
}

void Localization::SetLoadingOverlay(std::function<void()> show, std::function<void()> hide) {
    showOverlay_ = std::move(show);
    hideOverlay_ = std::move(hide);
}

// The texts have already changed when this runs; only the font and the notifications remain. A
// font that cannot be loaded is logged and the change still finishes. Once the overlay was asked
// to show, each way out hides it before the listeners are told.
void Localization::ChangeLanguageAsync(int index) {
    const Language* lang = LanguageAt(index);
    const std::string languageName = lang ? lang->name : std::string{};
    const std::string key = FallbackFontKey(languageName);
    if (key.empty()) {
        FinishLanguageChange();
        return;
    }
    if (showOverlay_) showOverlay_();
    auto reportFailure = [key, languageName](const std::string& what) {
        Log::Error("Failed to load font asset '" + key + "' for language " + languageName + ": " + what);
    };
    std::shared_ptr<FontLibrary> library = fontLibrary_;
    if (!library) {
        reportFailure("no font library is installed");
        if (hideOverlay_) hideOverlay_();
        FinishLanguageChange();
        return;
    }
    FontLibrary::Request request;
    try {
        request = library->LoadAsync(key);
    } catch (const std::exception& e) {
        reportFailure(e.what());
        if (hideOverlay_) hideOverlay_();
        FinishLanguageChange();
        return;
    }
    // Weak: a library that keeps its pending requests must not keep itself alive through them.
    std::weak_ptr<FontLibrary> weakLibrary = library;
    // The callback holds the error text through its own shared pointer, so it can read it after
    // request is gone.
    std::shared_ptr<std::string> error = request.error;
    request.operation.OnCompleted([weakLibrary, error, key, reportFailure] {
        // Failures are thrown to the handler below, so that success and failure share the same
        // ending and the overlay does not stay up.
        try {
            if (!error->empty()) throw std::runtime_error(*error);
            std::shared_ptr<FontLibrary> library = weakLibrary.lock();
            if (!library) throw std::runtime_error("the font library was removed");
            // Fallbacks are only ever added: a font keeps those of languages visited before.
            if (instance_)
                for (const std::string& primary : instance_->primaryFonts)
                    if (!library->HasFallback(primary, key)) library->AddFallback(primary, key);
        } catch (const std::exception& e) {
            reportFailure(e.what());
        }
        if (hideOverlay_) hideOverlay_();
        FinishLanguageChange();
    });
}

void Localization::FinishLanguageChange() {
    // The table may have been unregistered while the font was loading; then nobody is notified.
    if (!instance_) return;
    // Labels are refreshed first, so OnLanguageChanged listeners run after the label refresh.
    OnRefreshLabels().Invoke();
    OnLanguageChanged().Invoke();
}

}  // namespace Dorvel
