#include "shell/AppController.h"

#include <cstdint>

#include "economy/cosmetics/Cosmetics.h"
#include "foundation/host/QelController.h"
#include "foundation/remote/RemoteVars.h"
#include "monetisation/AdjustExtension.h"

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
    // The live events, notifications, the language and the level list check
    // join here as their subsystems are built.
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

}  // namespace Water
