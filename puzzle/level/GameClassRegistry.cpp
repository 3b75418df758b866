/*
 * Holds one table per process from class name to its stored functions, and the callers reach a
 * mode's rules through it. Find is the lookup that CanPlay, LoadFlow and TimedOut share, so an
 * unknown class gives null, false or no action. Both containers are function-local statics, built
 * on first use, so a class can be registered during static initialisation.
 */
#include "puzzle/level/GameClassRegistry.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Water {

std::map<std::string, GameClassRegistry::GameClass>& GameClassRegistry::classes() {
    static std::map<std::string, GameClass> table;
    return table;
}

// Registering a name twice replaces the whole entry, hooks included. A pointer from Find stays
// valid until Clear, because map nodes do not move.
void GameClassRegistry::Register(const std::string& levelClass, GameClass entry) { classes()[levelClass] = std::move(entry); }

const GameClassRegistry::GameClass* GameClassRegistry::Find(const std::string& levelClass) {
    auto it = classes().find(levelClass);
    return it == classes().end() ? nullptr : &it->second;
}

std::set<std::string>& GameClassRegistry::refused() {
    static std::set<std::string> names;
    return names;
}

bool GameClassRegistry::CanPlay(const std::string& levelClass) {
    const GameClass* entry = Find(levelClass);
    if (entry && entry->makeFlow) return true;
    // The insert succeeds only for a name not yet in the set, which limits the log to the first
    // refusal.
    if (refused().insert(levelClass).second)
        Engine::Log::Error("The game class " + levelClass + " has no rules in this build; nothing opens it.");
    return false;
}

void GameClassRegistry::Clear() {
    classes().clear();
    refused().clear();
    onLeaveLevel = nullptr;
}

std::unique_ptr<Flows::BaseFlow> GameClassRegistry::LoadFlow(const std::string& levelClass) {
    const GameClass* entry = Find(levelClass);
    return entry && entry->makeFlow ? entry->makeFlow() : nullptr;
}

std::string GameClassRegistry::LoadView(const std::string& levelClass) {
    std::string path = "Views/" + levelClass;
    return Engine::Resources::Find(path, {".json"}) ? path : "";
}

void GameClassRegistry::TimedOut(const std::string& levelClass, Flows::BaseFlow* flow) {
    const GameClass* entry = Find(levelClass);
    if (entry && entry->onTimeOut) entry->onTimeOut(flow);
}

}  // namespace Water
