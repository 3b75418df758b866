/*
 * Forwards typed reads and writes to the shared device preferences and keeps no copy of its own.
 * Each write or deletion ends with Save, so the change is handed on for storing before the call
 * returns, while reads go straight through with the caller's fallback.
 */
#include "monetisation/portals/FennicDataController.h"

#include "engine/platform/DevicePreferences.h"

namespace Qel {

namespace {
Engine::DevicePreferences& prefs() { return Engine::DevicePreferences::Shared(); }
}  // namespace

void FennicDataController::SetInt(const std::string& key, int value) {
    prefs().SetInt(key, value);
    Save();
}
void FennicDataController::SetFloat(const std::string& key, float value) {
    prefs().SetFloat(key, value);
    Save();
}
void FennicDataController::SetString(const std::string& key, const std::string& value) {
    prefs().SetString(key, value);
    Save();
}
int FennicDataController::GetInt(const std::string& key, int fallback) { return static_cast<int>(prefs().GetInt(key, fallback)); }
float FennicDataController::GetFloat(const std::string& key, float fallback) { return static_cast<float>(prefs().GetFloat(key, fallback)); }
std::string FennicDataController::GetString(const std::string& key, const std::string& fallback) { return prefs().GetString(key, fallback); }
bool FennicDataController::HasKey(const std::string& key) { return prefs().HasKey(key); }
void FennicDataController::DeleteKey(const std::string& key) {
    prefs().DeleteKey(key);
    Save();
}
void FennicDataController::DeleteAll() {
    // Empties the whole shared store, so keys written through DevicePreferences directly, such as
    // the clean-up date of TavuController, go too.
    prefs().DeleteAll();
    Save();
}
void FennicDataController::Save() { prefs().Save(); }

}  // namespace Qel
