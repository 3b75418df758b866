#include "shell/MonetisationHooks.h"

#include "engine/core/GameObject.h"
#include "engine/services/OutsideServices.h"
#include "foundation/host/QelController.h"
#include "monetisation/ads/AdPlacementRules.h"
#include "monetisation/analytics/AppAnalytics.h"
#include "monetisation/analytics/PublisherAnalytics.h"
#include "puzzle/level/LevelDirectory.h"
#include "shell/AppController.h"
#include "shell/MainController.h"

namespace Water {

void UpdateBAPlayerData() {
    LevelProgress& progress = LevelDirectory::Instance()->progress();
    Engine::PublisherAnalytics::Get().SetPlayerData(progress.HighestLevel(), progress.CurrentStars());
}

void InstallMonetisationHooks(Qel::QelController& host) {
    // After the application object's own table, which is bound first.
    host.onSecurePrefsInitialized.AddListener(&host, [] { Qel::AdPlacementRules::RegisterMissingTunables(); });
    auto& hooks = Qel::AdPlacementRules::Instance().hooks;
    hooks.isNewMenuActive = [] { return AppController::IsNewMenuActive(); };
    hooks.isLevelUnlocked = [](std::int64_t level) { return LevelDirectory::Instance()->progress().IsLevelUnlocked(level); };
    hooks.mainLevelCount = [] { return static_cast<std::int64_t>(LevelDirectory::Instance()->catalog().LevelCount()); };
    hooks.mainLevelStars = [](std::int64_t level) { return LevelDirectory::Instance()->progress().GetLevelStars(level); };
    hooks.updateBAPlayerData = UpdateBAPlayerData;
    // The resume app-open ad waits for a home screen past its start preloader.
    hooks.homeControllerReady = [] {
        MainController* home = MainController::Instance();
        return home && home->mainPreloader && !home->mainPreloader->activeSelf();
    };
    hooks.isInterOpenPreloaderActive = [] {
        MainController* home = MainController::Instance();
        return home && home->interOpenPreloader && home->interOpenPreloader->activeSelf();
    };
    hooks.setInterOpenPreloaderEnabled = [](bool enabled) {
        if (MainController* home = MainController::Instance()) home->SetInterOpenPreloaderEnabled(enabled);
    };
    Qel::PublisherAnalytics::SetPlayerDataRefresher(UpdateBAPlayerData);

    auto& analytics = Qel::AppAnalytics::hooks();
    analytics.coins = [] { return AppController::Coins(); };
    analytics.hints = [] { return AppController::Hints(); };
    analytics.mainLevelCount = hooks.mainLevelCount;
    Qel::AppAnalytics::AttachListeners();
}

}  // namespace Water
