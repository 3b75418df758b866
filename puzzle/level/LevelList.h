#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"

namespace Water {

// A list of level file names in play order (entry k - 1 is level k) and the folder they live in.
// The assets are JSON files {"levelClass": "main", "levelNames": ["level_1", ...]}.
class LevelList {
public:
    bool isInitialized = false;
    std::vector<std::string> initialLevelNames;  // the names as the asset gave them
    std::string levelClass;                      // folder under "Levels/"
    std::vector<std::string> levelNames;         // play order

    // Reads a list asset; nullopt with a logged error when it is missing or malformed.
    static std::optional<LevelList> FromResource(const std::string& path);

    void Init();
    int LevelCount() const { return static_cast<int>(levelNames.size()); }
    // The name of a level; levels past the end give the last name. Levels below 1 (and an empty
    // list) have none: nullopt, with a logged error.
    std::optional<std::string> GetLevelName(std::int64_t level) const;
    // "Levels/" + levelClass + "/" + name, or nullopt as GetLevelName.
    std::optional<std::string> LevelPath(std::int64_t level) const;
    std::optional<std::string> LoadLevel(std::int64_t level) const;
    Engine::Resources::TextRequest LoadLevelAsync(std::int64_t level) const;
    void RevertLevel();
    // Removes every entry equal to one of the names; the rest keep their order.
    void RemoveLevelsByNames(const std::vector<std::string>& names);
};

}  // namespace Water
