#include "shell/AppController.h"

#include <cstdint>

#include "economy/cosmetics/Cosmetics.h"
#include "engine/platform/Application.h"
#include "foundation/host/QelController.h"
#include "foundation/host/UtcClock.h"
#include "foundation/localization/Localization.h"
#include "foundation/remote/RemoteVars.h"
#include "monetisation/services/LocalNotifications.h"
#include "puzzle/level/LevelDirectory.h"
#include "monetisation/analytics/AdjustExtension.h"

namespace Water {

using Dorvel::RemoteVars;
using I = std::int32_t;

void AppController::RegisterRemoteDefaults() {
    RemoteVars::Add("levelVariant", "b", true);
    RemoteVars::Add("game", "sim_max_duration", 5.0f, false);
    RemoteVars::Add("game", "sim_min_reset_duration", 3.0f, false);
    RemoteVars::Add("levelReward", I{25}, false);
    RemoteVars::Add("BossLevel_enabled", I{1}, true);
    RemoteVars::Add("BossLevel_reward_coins", I{250}, true);
    RemoteVars::Add("BossLevel_FreeRetry", I{1}, true);
    RemoteVars::Add("BossLevel_RVRetry_Amount", I{3}, true);
    const char* bossLevels[] = {"ClassicLevel_052", "ClassicLevel_081", "ClassicLevel_085", "ClassicLevel_094", "ClassicLevel_064"};
    for (int i = 0; i < 5; ++i) RemoteVars::Add("BossLevel_00" + std::to_string(i + 1), std::string(bossLevels[i]), true);
    RemoteVars::Add("skip", "mode", I{0}, false);
    RemoteVars::Add("game", "dont_drop_reward", I{5}, false);
    RemoteVars::Add("game", "dont_drop_reward_video", I{15}, false);
    RemoteVars::Add("challengeZeduZizorInterEnabled", I{1}, true);
    RemoteVars::Add("challengeZeduZizorInterAttempt", I{5}, true);
    RemoteVars::Add("challengeVovudeInterEnabled", I{1}, true);
    RemoteVars::Add("challengeVovudeInterAttempt", I{3}, true);
    RemoteVars::Add("challengePreciseInterEnabled", I{1}, true);
    RemoteVars::Add("game", "dont_drop_hint", I{100}, false);
    RemoteVars::Add("game", "flip_revive", I{100}, false);
    RemoteVars::Add("game", "precise_revive", I{100}, false);
    RemoteVars::Add("ui", "challenge_enabled", I{1}, true);
    RemoteVars::Add("fillBonus", "1", false);
    RemoteVars::Add("HomeScreen", I{0}, false);
    RemoteVars::Add("raceEnabled", I{0}, true);
}

void AppController::OnSecurePrefsInitialized() {
    RegisterRemoteDefaults();
    Wallet::OnStoreOpened();
    Cosmetics::Init();
    Qel::LocalNotifications::Initialize();
    // The live events, the language and the level list check join here as their subsystems are built.
    Qel::AdjustExtension::Init();
}

bool AppController::IsBossLevelEnabled() { return RemoteVars::Get<I>("BossLevel_enabled") == 1; }
bool AppController::IsChallengeEnabled() { return RemoteVars::Get<I>("ui", "challenge_enabled") == 1; }
bool AppController::IsFillBonusEnabled() { return RemoteVars::Get<std::string>("fillBonus") == "1"; }
bool AppController::IsNewMenuActive() { return RemoteVars::Get<I>("HomeScreen") == 1; }
bool AppController::IsRaceEnabled() { return RemoteVars::Get<I>("raceEnabled") == 1; }

void AppController::ForceNewUX() {
    RemoteVars::ForceSet("HomeScreen", I{1});
    RemoteVars::ForceSet("interstitial", "min_level", I{4});
    if (auto* host = Qel::QelController::Instance()) {
        host->onRemoteVarsUpdated.Invoke();
        host->SaveProgress();
    }
}

void AppController::PollServices() { dayService_.Poll(); }

void AppController::OnServicesPause(bool paused) {
    if (!Qel::LocalNotifications::Initialized()) return;
    if (!paused) {
        Qel::LocalNotifications::CancelAllNotifications();
        Qel::LocalNotifications::HideAllNotifications();
        UpdateSubscription(false);
        return;
    }
    UpdateSubscription(false);
    if (IsNewMenuActive() && LevelDirectory::Instance()->progress().IsLevelUnlocked(4)) ScheduleDailyReminder();
}

void AppController::ScheduleDailyReminder() {
    // Before the first reply of the run the time to the next day means nothing (and lies far in the past);
    // once the day has rolled over the reward is there already.
    auto left = dayService_.TimeToNextDay();
    if (!left) return;
    Qel::LocalNotifications::ScheduleNotification(Dorvel::UtcClock::NowTicks() + *left, std::string(Engine::Application::productName()),
                                                  Dorvel::Localization::GetText("daily_reward_reminder"), 0);
}

}  // namespace Water
