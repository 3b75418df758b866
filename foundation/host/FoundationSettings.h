#pragma once
#include <filesystem>
#include <string>

#include "engine/config/Settings.h"

namespace Dorvel {

// The settings of the run, layered: resources/settings.json, then <data folder>/settings.json, then the
// environment. The two store keys must be 16, 24 or 32 bytes of UTF-8, the save file name a name of its
// own, the ad mediation delay a finite number of seconds of 0 or more; a bad override is refused and the
// value below it stays.
class FoundationSettings {
public:
    static Engine::Settings Load(const std::filesystem::path& resourcesFile, const std::filesystem::path& dataFolder,
                                 const Engine::Settings::Environment& environment = Engine::Settings::ProcessEnvironment);
    // Loads from the resource folder and the platform's data folder, and makes the result active.
    static void LoadAndActivate();
    // A save file name of its own: a plain file name that is not the settings file, a level preview,
    // or one of the names the save's temporary and kept-aside copies take.
    static bool IsOwnSaveFileName(const std::string& name);
};

}  // namespace Dorvel
