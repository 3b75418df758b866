/*
 * Turns a JSON asset into an ordered list of level names and resolves a level number in steps:
 * number to name, name to path, path to text. A number without a name passes down that chain as
 * nullopt. The names can be thinned out at run time and put back from the copy that Init takes.
 */
#include "puzzle/level/LevelList.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Water {

std::optional<LevelList> LevelList::FromResource(const std::string& path) {
    auto json = Engine::Resources::LoadJson(path);
    if (!json || !json->is_object()) {
        Engine::Log::Error("The level list \"" + path + "\" is missing or not a JSON object.");
        return std::nullopt;
    }
    LevelList list;
    if (auto c = json->find("levelClass"); c != json->end() && c->is_string()) list.levelClass = c->get<std::string>();
    auto names = json->find("levelNames");
    if (names == json->end() || !names->is_array()) {
        Engine::Log::Error("The level list \"" + path + "\" has no \"levelNames\" array.");
        return std::nullopt;
    }
    // A dropped entry moves the later ones up: from ["a", 5, "b"], "b" becomes level 2.
    for (const auto& n : *names) {
        if (n.is_string()) list.levelNames.push_back(n.get<std::string>());
        else Engine::Log::Error("The level list \"" + path + "\" has an entry that is not a text; it is left out.");
    }
    return list;
}

void LevelList::Init() {
    // A second copy would take names already removed for the asset's own.
    if (isInitialized) return;
    initialLevelNames = levelNames;
    isInitialized = true;
}

std::optional<std::string> LevelList::GetLevelName(std::int64_t level) const {
    if (level < 1 || levelNames.empty()) {
        Engine::Log::Error("Level " + std::to_string(level) + " is outside the level list of \"" + levelClass + "\".");
        return std::nullopt;
    }
    // With 5 names, level 7 gives min(7, 5) - 1 = 4, the last entry.
    std::int64_t index = std::min<std::int64_t>(level, LevelCount()) - 1;
    return levelNames[static_cast<size_t>(index)];
}

std::optional<std::string> LevelList::LevelPath(std::int64_t level) const {
    auto name = GetLevelName(level);
    if (!name) return std::nullopt;
    return "Levels/" + levelClass + "/" + *name;
}

std::optional<std::string> LevelList::LoadLevel(std::int64_t level) const {
    auto path = LevelPath(level);
    if (!path) return std::nullopt;
    return Engine::Resources::LoadText(*path);
}

Engine::Resources::TextRequest LevelList::LoadLevelAsync(std::int64_t level) const {
    auto path = LevelPath(level);
    if (!path) {
        Engine::Resources::TextRequest failed;
        // Completed at once, so that a caller waiting on the request is not left hanging.
        failed.operation.Complete();
        return failed;
    }
    return Engine::Resources::LoadTextAsync(*path);
}

void LevelList::RevertLevel() {
    // Without this, reverting a list that was never initialised would empty it.
    Init();
    levelNames = initialLevelNames;
}

void LevelList::RemoveLevelsByNames(const std::vector<std::string>& names) {
    std::erase_if(levelNames, [&](const std::string& n) { return std::find(names.begin(), names.end(), n) != names.end(); });
}

}  // namespace Water
