/*
 * Holds named variables as texts, each registered with a default that a value saved in SecurePrefs
 * may replace. AddText comes first for an id, since Find and ForceSetText accept registered ids
 * only. Load passes each current value through a callback and saves the answer, so it is picked up
 * at the next registration. SecurePrefs should be open before variables are registered, or their
 * saved values are not seen.
 */
#include "foundation/remote/RemoteVars.h"

#include "engine/core/Log.h"
#include "foundation/prefs/NumberText.h"
#include "foundation/prefs/SecurePrefs.h"

namespace Dorvel {

using Engine::Log;

namespace {

// varsDict holds the current texts. ids and values run in parallel in registration order, and
// values keeps the defaults as passed in, so ListAllVariables shows defaults rather than current
// values.
struct Registry {
    std::map<std::string, std::string> varsDict;
    std::vector<std::string> ids;
    std::vector<std::string> values;
    std::string stringBuilder;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

std::string RemoteVars::ToText(std::int32_t v) { return NumberText::Int(v); }
std::string RemoteVars::ToText(std::int64_t v) { return NumberText::Int(v); }
std::string RemoteVars::ToText(float v) { return NumberText::Float(v); }

bool RemoteVars::AddText(const std::string& id, const std::string& text, bool lockToDefault) {
    Registry& r = registry();
    if (r.varsDict.count(id)) {
        Log::Error("RemoteVars: an item with the same key has already been added: " + id + ". The first registration stays.");
        return false;
    }
    std::string value = text;
    const std::string key = GetSecurePrefsKey(id);
    // With lockToDefault set, or with the store still closed, the default stands and no saved
    // value is looked up.
    if (!lockToDefault && SecurePrefs::IsInitialized() && SecurePrefs::HasKey(key)) value = SecurePrefs::GetString(key);
    r.varsDict.emplace(id, value);
    r.ids.push_back(id);
    r.values.push_back(text);
    return true;
}

const std::string* RemoteVars::Find(const std::string& id) {
    auto& d = registry().varsDict;
    auto it = d.find(id);
    if (it == d.end()) {
        Log::Error("RemoteVars " + id + " does not exist.");
        return nullptr;
    }
    // Map entries do not move, so the pointer survives later registrations and sees changes made
    // by ForceSetText or Load; Reset ends its life.
    return &it->second;
}

bool RemoteVars::IsRegistered(const std::string& id) { return registry().varsDict.count(id) != 0; }

void RemoteVars::ForceSetText(const std::string& id, const std::string& text) {
    auto& d = registry().varsDict;
    auto it = d.find(id);
    if (it == d.end()) {
        Log::Error("RemoteVars " + id + " does not exist.");
        return;
    }
    it->second = text;
    SecurePrefs::SetString(GetSecurePrefsKey(id), text);
}

void RemoteVars::LogBadValue(const std::string& id, const char* type) {
    Log::Error("RemoteVars " + id + " does not hold a valid " + type + "; the default of the type was used.");
}

// The overloads write out only on success, so the caller's earlier value survives a bad text.
bool RemoteVars::ParseInto(const std::string& text, std::int32_t& out) {
    auto v = NumberText::ParseInt32(text);
    if (v) out = *v;
    return v.has_value();
}
bool RemoteVars::ParseInto(const std::string& text, std::int64_t& out) {
    auto v = NumberText::ParseInt64(text);
    if (v) out = *v;
    return v.has_value();
}
bool RemoteVars::ParseInto(const std::string& text, float& out) {
    auto v = NumberText::ParseFloat(text, '.');
    if (v) out = *v;
    return v.has_value();
}

// Appends to builder, dropping each separator and raising the letter after it: "max_level.count"
// becomes "maxLevelCount".
void RemoteVars::ToCamelCase(std::string& builder, const std::string& text, std::size_t startIndex) {
    bool mark = false;
    for (std::size_t i = startIndex; i < text.size(); ++i) {
        char c = text[i];
        if (c == '_' || c == '.') {
            mark = true;
            continue;
        }
        builder += mark ? NumberText::ToUpperInvariant(c) : c;
        mark = false;
    }
}

std::string RemoteVars::ConvertLegacyId(const std::string& id, const std::string& name) {
    std::string& b = registry().stringBuilder;
    b.clear();
    ToCamelCase(b, id, 0);
    if (!name.empty()) b += NumberText::ToUpperInvariant(name[0]);
    // The first letter of name was added above, so this starts at 1: "shop_items" with "price_usd"
    // gives "shopItemsPriceUsd". For an empty name the loop does not run.
    ToCamelCase(b, name, 1);
    return b;
}

std::string RemoteVars::ListAllVariables() {
    Registry& r = registry();
    std::string out;
    for (std::size_t i = 0; i < r.ids.size(); ++i) out += r.ids[i] + "\t" + r.values[i] + "\n";
    return out;
}

void RemoteVars::LogAllVariables() { Log::Info(ListAllVariables()); }

void RemoteVars::Load(const std::function<std::string(const std::string&, const std::string&)>& callback) {
    if (!SecurePrefs::IsInitialized()) {
        Log::Error("RemoteVars requires SecurePrefs to be initialized.");
        return;
    }
    // Iterates over a copy, so a callback that registers more variables cannot invalidate the
    // loop; those are not visited in this pass.
    std::vector<std::string> ids = registry().ids;
    for (const auto& id : ids) {
        std::string& current = registry().varsDict[id];
        current = callback(id, current);
        SecurePrefs::SetString(GetSecurePrefsKey(id), current);
    }
}

// Saved values stay in SecurePrefs, so registering an id again can bring its value back.
void RemoteVars::Reset() {
    Registry& r = registry();
    r.varsDict.clear();
    r.ids.clear();
    r.values.clear();
}

}  // namespace Dorvel
