#pragma once
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace Water {
class LevelController;
}

namespace ToolsLevelStats {

constexpr float kWetCell = 0.25f;  // wet-map cell size, world units

// Watches one replay frame by frame: what the drops and the lines touch, where drops were, and whether
// a fish was made joyful by the water.
class Watcher {
public:
    std::set<std::string> water, answer;
    std::set<std::pair<int, int>> wet;
    std::vector<Engine::Vec2> keys;  // where the level's keys stand
    bool fishJoyful = false;

    void Frame();

private:
    void HookSurfaces();
    void NoteKeys(Engine::Vec2 drop, float radius);

    static constexpr float kKeyRadius = 0.4f;  // the key template's trigger circle
    std::set<const void*> hooked_;
    int frame_ = 0;
    Water::LevelController* level_ = nullptr;
};

// "a,b,c" of the kinds, "-" for none.
std::string Joined(const std::set<std::string>& kinds);

}  // namespace ToolsLevelStats
