#pragma once
#include <set>
#include <string>
#include <utility>

#include "engine/core/SceneManager.h"
#include "puzzle/level/GameClassRegistry.h"

namespace Testing {

// Makes the booted game behave as a build without these screens and game classes would: the scenes
// cannot be found and the classes have no rules. Holds until the next boot, which installs both anew.
inline void HideFromBuild(std::set<std::string> scenes, const std::set<std::string>& classes = {}) {
    Engine::SceneManager::Finder previous = Engine::SceneManager::ReplaceFinder({});
    Engine::SceneManager::ReplaceFinder([previous = std::move(previous), scenes = std::move(scenes)](const std::string& name) {
        return !scenes.count(name) && (!previous || previous(name));
    });
    for (const std::string& levelClass : classes) Water::GameClassRegistry::Register(levelClass, {});
}

}  // namespace Testing
