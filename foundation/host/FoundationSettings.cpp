#include "foundation/host/FoundationSettings.h"

#include "engine/platform/Platform.h"
#include "engine/resources/Resources.h"

namespace Dorvel {

Engine::Settings FoundationSettings::Load(const std::filesystem::path& resourcesFile, const std::filesystem::path& dataFolder,
                                          const Engine::Settings::Environment& environment) {
    Engine::Settings s;
    for (const char* key : {"securePrefsKey", "securePrefsSerializeKey"}) s.AddRule(key, Engine::IsCipherKeyText, "16, 24 or 32 bytes of UTF-8");
    s.AddRule("securePrefsFilename", [](const std::string& v) {
        return !v.empty() && v.find('/') == std::string::npos && v.find('\\') == std::string::npos && v != "." && v != "..";
    }, "a plain file name");
    s.LoadFile(resourcesFile, false);
    if (!dataFolder.empty()) s.LoadFile(dataFolder / "settings.json", true);
    s.LoadEnvironment(environment);
    return s;
}

void FoundationSettings::LoadAndActivate() {
    Engine::Settings::SetActive(Load(Engine::Resources::Root() / "settings.json", Engine::Platform::PersistentDataPath()));
}

}  // namespace Dorvel
