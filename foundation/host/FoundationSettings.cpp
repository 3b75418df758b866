/*
 * Builds the run's settings by registering a check for each restricted key and then reading the
 * sources from weakest to strongest. Load returns the result without touching shared state, which
 * lets a caller pass its own paths and environment; LoadAndActivate uses the real locations and
 * publishes the outcome.
 */
#include "foundation/host/FoundationSettings.h"

#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"
#include "foundation/host/ServiceSettings.h"

namespace Dorvel {

// Compares names exactly, case included. For example, "save.dat" passes, while "save.dat.tmp" and
// "save.damaged1" are refused. "thumbs_3.png" is refused too, but "thumbs_3.dat" is allowed
// because both the prefix and the ending must match.
bool FoundationSettings::IsOwnSaveFileName(const std::string& name) {
    if (!Engine::IsPlainFileName(name) || name == "settings.json") return false;
    // The names the save's own temporary and kept-aside files take, and the level previews.
    auto endsWith = [&](std::string_view end) { return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0; };
    if (endsWith(".tmp") || name.find(".damaged") != std::string::npos) return false;
    if (name.rfind("thumbs_", 0) == 0 && endsWith(".png")) return false;
    return true;
}

Engine::Settings FoundationSettings::Load(const std::filesystem::path& resourcesFile, const std::filesystem::path& dataFolder,
                                          const Engine::Settings::Environment& environment) {
    Engine::Settings s;
    // The rules go in before the first source is read, so that they are in place for every layer.
    for (const char* key : {"securePrefsKey", "securePrefsSerializeKey"}) s.AddRule(key, Engine::IsCipherKeyText, "16, 24 or 32 bytes of UTF-8");
    s.AddRule("securePrefsFilename", IsOwnSaveFileName, "a plain file name that no other file of the data folder uses", true);
    // Past an hour a stand-in never starts within a session: such a value is a typing error.
    s.AddRule("adMediationInitDelay", Engine::NumberBetween(0, 3600), "a number of seconds from 0 to 3600");
    s.AddRule("adLoadDelay", Engine::NumberBetween(0, 3600), "a number of seconds from 0 to 3600");
    s.AddRule("adDuration", Engine::NumberBetween(0, 3600), "a number of seconds from 0 to 3600");
    s.AddRule("serviceRecordMaxBytes", Engine::WholeNumberBetween(256, 1ll << 30), "a whole number of bytes from 256 to 1073741824");
    AddServiceSettingRules(s);
    s.LoadFile(resourcesFile, false);
    // An empty folder skips this layer. Joined with the file name it would give a relative path
    // and read from the working directory.
    if (!dataFolder.empty()) s.LoadFile(dataFolder / "settings.json", true);
    s.LoadEnvironment(environment);
    return s;
}

void FoundationSettings::LoadAndActivate() {
    Engine::Settings::SetActive(Load(Engine::Resources::Root() / "settings.json", Engine::Platform::PersistentDataPath()));
}

}  // namespace Dorvel
