/*
 * Fills the ad placement rules' table of functions with answers taken from the level directory,
 * the application object and the home screen. The rules can then ask about these without knowing
 * them directly.
 */
#include "shell/AdRuleHooks.h"

#include "foundation/host/QelController.h"
#include "monetisation/ads/AdPlacementRules.h"
#include "puzzle/level/LevelDirectory.h"
#include "engine/core/GameObject.h"
#include "shell/AppController.h"
#include "shell/MainController.h"

namespace Water {

// The functions look up their objects when called, not here, so a home screen loaded later is
// still found. The level functions need the level directory to exist by then.
void InstallAdRuleHooks(Qel::QelController& host) {
    // After the application object's own table, which is bound first.
    host.onSecurePrefsInitialized.AddListener(&host, [] { Qel::AdPlacementRules::RegisterMissingTunables(); });
    auto& hooks = Qel::AdPlacementRules::Instance().hooks;
    hooks.isNewMenuActive = [] { return AppController::IsNewMenuActive(); };
    hooks.isLevelUnlocked = [](std::int64_t level) { return LevelDirectory::Instance()->progress().IsLevelUnlocked(level); };
    hooks.mainLevelCount = [] { return static_cast<std::int64_t>(LevelDirectory::Instance()->catalog().LevelCount()); };
    hooks.mainLevelStars = [](std::int64_t level) { return LevelDirectory::Instance()->progress().GetLevelStars(level); };
    // Ready means that the home screen exists and its main preloader is absent or switched off.
    hooks.homeControllerReady = [] {
        auto* home = MainController::Instance();
        return home && !(home->mainPreloader && home->mainPreloader->activeSelf());
    };
    hooks.isInterOpenPreloaderActive = [] {
        auto* home = MainController::Instance();
        return home && home->interOpenPreloader && home->interOpenPreloader->activeSelf();
    };
    // Without a home screen the request is dropped, not kept for later.
    hooks.setInterOpenPreloaderEnabled = [](bool enabled) {
        if (auto* home = MainController::Instance()) home->SetInterOpenPreloaderEnabled(enabled);
    };
}

}  // namespace Water
