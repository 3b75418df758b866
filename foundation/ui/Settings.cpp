/*
 * Turns a JSON object into named settings and answers lookups by name. Load reads the resource and
 * hands it to FromJson, which fills the three public arrays and then calls Build. The getters read
 * just the maps, so later changes to the arrays show after another Build.
 */
#include "foundation/ui/Settings.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Dorvel {

namespace {

// A missing key leaves the output empty without a log, and a key that is not a list is logged;
// either way the load goes on with the other lists.
template <class T>
void ReadItems(const Engine::Json& json, const char* key, std::vector<Settings::Item<T>>& out, const std::string& source) {
    if (!json.contains(key)) return;
    const auto& list = json[key];
    if (!list.is_array()) {
        Engine::Log::Error("In " + source + ", \"" + key + "\" is not a list.");
        return;
    }
    for (const auto& e : list) {
        // A missing member or a wrong type throws before push_back runs, so a damaged entry adds
        // nothing and the loop goes on.
        try {
            out.push_back({e.at("name").get<std::string>(), e.at("value").get<T>()});
        } catch (const std::exception&) {
            Engine::Log::Error("In " + source + ", an entry of \"" + key + "\" is not {\"name\", \"value\"} of the right type; skipped.");
        }
    }
}

}  // namespace

std::shared_ptr<Settings> Settings::Load(const std::string& path) {
    auto json = Engine::Resources::LoadJson(path);
    if (!json) {
        Engine::Log::Error("The settings asset " + path + " does not exist or cannot be read.");
        return nullptr;
    }
    return FromJson(*json, path);
}

std::shared_ptr<Settings> Settings::FromJson(const Engine::Json& json, const std::string& source) {
    if (!json.is_object()) {
        Engine::Log::Error("The settings asset " + source + " is not a JSON object.");
        return nullptr;
    }
    auto settings = std::make_shared<Settings>();
    ReadItems(json, "strings", settings->strings, source);
    ReadItems(json, "ints", settings->ints, source);
    ReadItems(json, "floats", settings->floats, source);
    settings->Build();
    return settings;
}

void Settings::Build() {
    // Emptied first, so names no longer in the arrays vanish from the lookups.
    stringDict_.clear();
    intDict_.clear();
    floatDict_.clear();
    for (const auto& i : strings) stringDict_[i.name] = i.value;
    for (const auto& i : ints) intDict_[i.name] = i.value;
    for (const auto& i : floats) floatDict_[i.name] = i.value;
}

std::optional<std::string> Settings::GetString(const std::string& name) const {
    auto it = stringDict_.find(name);
    if (it == stringDict_.end()) return std::nullopt;
    return it->second;
}

// An unknown name and a stored 0 look the same to the caller.
int Settings::GetInt(const std::string& name) const {
    auto it = intDict_.find(name);
    return it == intDict_.end() ? 0 : it->second;
}

float Settings::GetFloat(const std::string& name) const {
    auto it = floatDict_.find(name);
    return it == floatDict_.end() ? 0.0f : it->second;
}

}  // namespace Dorvel
