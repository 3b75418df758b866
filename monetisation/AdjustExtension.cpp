/*
 * Translates event names into attribution tokens through one static table and sends the token.
 * Either Init replaces the whole table, and TrackEvent only reads it, so Init has to come first.
 */
#include "monetisation/AdjustExtension.h"

#include "engine/config/Settings.h"
#include "engine/core/Log.h"
#include "engine/services/OutsideServices.h"
#include "foundation/launcher/Launchers.h"
#include "foundation/prefs/NumberText.h"

namespace Qel {

std::map<std::string, std::string>& AdjustExtension::tableRef() {
    static std::map<std::string, std::string> t;
    return t;
}

const std::map<std::string, std::string>& AdjustExtension::table() { return tableRef(); }

void AdjustExtension::Init() {
    std::map<std::string, std::string> t;
    const std::string prefix = "adjustEvent.";
    const auto& settings = Engine::Settings::Active();
    // A setting "adjustEvent.Level_Up" becomes the key "level_up". Names that differ only in case
    // share one key, and the last one read wins.
    for (const auto& name : settings.names())
        if (name.rfind(prefix, 0) == 0) t[Dorvel::NumberText::ToLowerInvariant(name.substr(prefix.size()))] = settings.Get(name);
    Init(std::move(t));
}

// Keys must already be lower case: lookups lower the name, but this overload stores the map as
// given.
void AdjustExtension::Init(std::map<std::string, std::string> nameToToken) { tableRef() = std::move(nameToToken); }

void AdjustExtension::TrackEvent(const std::string& name, std::function<void()> callback) {
    if (!AdjustLauncher::IsLaunched()) return;
    auto it = tableRef().find(Dorvel::NumberText::ToLowerInvariant(name));
    // An empty token counts as unregistered. On this path, as before launch, the callback is not
    // called.
    if (it == tableRef().end() || it->second.empty()) {
        Engine::Log::Error("Event " + name + " does not registered properly");
        return;
    }
    Engine::Attribution::Get().TrackEvent(it->second, std::move(callback));
}

}  // namespace Qel
