// The tunable defaults of the whole game, registered once per launch by the application object.
// One function per family of readers keeps additions local; a locked variable restarts from its
// default at every launch, an unlocked one from its last forced value.
#include <cstdint>
#include <string>

#include "foundation/remote/RemoteVars.h"
#include "shell/AppController.h"

namespace Water {
namespace {

using Dorvel::RemoteVars;
using I = std::int32_t;
using S = std::string;
// These two names stand for the last argument of Add. ForceNewUX shows the difference: it forces
// "HomeScreen" to 1, which is free and so is still 1 at the next launch, and "interstitial" /
// "min_level" to 4, which is locked and so begins again from the default below.
constexpr bool kLocked = true;
constexpr bool kFree = false;

// A group name keeps equal short names apart: "min_level" is 10 under "promo" here and 4 under
// "interstitial" in the monetisation group.
void RegisterShellTunables() {
    RemoteVars::Add("HomeScreen", I{0}, kFree);
    RemoteVars::Add("promo", "min_session", I{3}, kFree);
    RemoteVars::Add("promo", "min_level", I{10}, kFree);
    RemoteVars::Add("promo", "interval", I{180}, kFree);
    RemoteVars::Add("ui", "challenge_enabled", I{1}, kLocked);
    RemoteVars::Add("ui", "challenge_min_level", I{31}, kLocked);
    RemoteVars::Add("skip", "mode", I{0}, kFree);
    RemoteVars::Add("min_banner_level", I{0}, kFree);
    RemoteVars::Add("testOptionsTitle", S{""}, kLocked);
    // The cold-start switch of the same key family, ads_InterOpen_ColdStart, is registered with
    // the monetisation group and defaults to 0.
    RemoteVars::Add("ads_InterOpen_AppResume", I{1}, kLocked);
}

void RegisterPuzzleTunables() {
    // The f suffix matters: these two are stored as float, while I{5} would register an integer.
    RemoteVars::Add("game", "sim_max_duration", 5.0f, kFree);
    RemoteVars::Add("game", "sim_min_reset_duration", 3.0f, kFree);
    RemoteVars::Add("levelVariant", S{"b"}, kLocked);
    // Position decides the slot, not the level number: the first entry becomes BossLevel_001 and
    // the last, ClassicLevel_064, becomes BossLevel_005.
    const char* bossLevels[] = {"ClassicLevel_052", "ClassicLevel_081", "ClassicLevel_085", "ClassicLevel_094", "ClassicLevel_064"};
    // The bound is written by hand and must follow the array's length. The fixed "00" prefix suits
    // one digit only; a tenth entry would be named BossLevel_0010.
    for (int i = 0; i < 5; ++i) RemoteVars::Add("BossLevel_00" + std::to_string(i + 1), S{bossLevels[i]}, kLocked);
    RemoteVars::Add("BossLevel_enabled", I{1}, kLocked);
    RemoteVars::Add("levelReward", I{25}, kFree);
}

void RegisterModeTunables() {
    RemoteVars::Add("hint", "mode", I{1}, kFree);
    RemoteVars::Add("hint", "price", I{100}, kFree);
    RemoteVars::Add("hint", "hand", I{8}, kFree);
    RemoteVars::Add("rate", "level", I{33}, kFree);
    RemoteVars::Add("rate", "iter", I{20}, kFree);
    RemoteVars::Add("ads", "complete_stars", I{1}, kFree);
    RemoteVars::Add("free_prize", "min_star", I{3}, kFree);
    RemoteVars::Add("ads", "free_prize_glass_min_price", I{2000}, kFree);
    RemoteVars::Add("ads", "free_prize_pencil_min_price", I{1000}, kFree);
    // Kept as text, unlike the integer switches around it, so the type has to stay a string.
    RemoteVars::Add("fillBonus", S{"1"}, kFree);
    // One string carries the whole list, with commas between the numbers and no spaces.
    RemoteVars::Add("tutorial_hint", "levels", S{"1,11,21,71,91"}, kFree);
    RemoteVars::Add("game", "dont_drop_reward", I{5}, kFree);
    RemoteVars::Add("game", "dont_drop_reward_video", I{15}, kFree);
    RemoteVars::Add("HomeButtonInterstitial", I{0}, kLocked);
    RemoteVars::Add("RestartButtonInterstitial", I{1}, kLocked);
    // ZeduZizor and Vovude each pair a switch with an attempt count, 5 and 3; Precise has the
    // switch alone.
    RemoteVars::Add("challengeZeduZizorInterEnabled", I{1}, kLocked);
    RemoteVars::Add("challengeZeduZizorInterAttempt", I{5}, kLocked);
    RemoteVars::Add("challengeVovudeInterEnabled", I{1}, kLocked);
    RemoteVars::Add("challengeVovudeInterAttempt", I{3}, kLocked);
    RemoteVars::Add("challengePreciseInterEnabled", I{1}, kLocked);
    RemoteVars::Add("BossLevel_reward_coins", I{250}, kLocked);
    RemoteVars::Add("BossLevel_FreeRetry", I{1}, kLocked);
    RemoteVars::Add("BossLevel_RVRetry_Amount", I{3}, kLocked);
    RemoteVars::Add("raceEnabled", I{0}, kLocked);
    RemoteVars::Add("raceLevelStart", I{7}, kLocked);
}

void RegisterEconomyAndRewardTunables() {
    RemoteVars::Add("ads", "free_prize_mode", I{0}, kFree);
    RemoteVars::Add("shopRVReward", I{500}, kLocked);
    RemoteVars::Add("ads", "double_up", I{0}, kFree);
    RemoteVars::Add("free_prize", "prize_type", I{0}, kFree);
    RemoteVars::Add("tutorial_free_prize", "prize_index", I{2}, kFree);
    RemoteVars::Add("challengeZeduZizorLevelUnlock", I{10}, kLocked);
    RemoteVars::Add("challengeVovudeLevelUnlock", I{20}, kLocked);
    // The other race keys, raceEnabled and raceLevelStart, are in the mode group, so a change to
    // the race touches both functions.
    RemoteVars::Add("raceLevelCount", I{30}, kLocked);
    RemoteVars::Add("raceDuration", I{60}, kLocked);
}

void RegisterMonetisationTunables() {
    RemoteVars::Add("ads", "interstitial_mode", I{1}, kFree);
    // ForceNewUX forces this same 4, so changing the default here means changing it there too.
    RemoteVars::Add("interstitial", "min_level", I{4}, kLocked);
    RemoteVars::Add("interstitial", "rewarded_delay", I{30}, kLocked);
    RemoteVars::Add("interstitial", "min_session", I{0}, kLocked);
    RemoteVars::Add("ads_InterOpen_delay", I{2}, kLocked);
    RemoteVars::Add("ads_InterOpen_cooldown", I{90}, kLocked);
    RemoteVars::Add("ads_InterOpen_cooldown_inters", I{30}, kLocked);
    RemoteVars::Add("ads_InterOpen_ColdStart", I{0}, kLocked);
    // A single space means no experiment: OnRemoteVarsUpdated looks for a non-blank character and
    // reports the cohort only if it finds one.
    RemoteVars::Add("expName", S{" "}, kFree);
    RemoteVars::Add("expCohort", S{" "}, kFree);
}

// Registered so that their ids are taken and a forced value persists; nothing reads them.
void RegisterUnreadTunables() {
    RemoteVars::Add("ads", "rewarded_video", I{100}, kFree);
    RemoteVars::Add("ads", "free_prize_duration", I{86400}, kFree);
    RemoteVars::Add("ads", "free_prize_water_min_price", I{0}, kFree);
    RemoteVars::Add("ads", "free_prize_ink_min_price", I{0}, kFree);
    RemoteVars::Add("shop", "button_watch_order", I{1}, kFree);
    RemoteVars::Add("game", "dont_drop_hint", I{100}, kFree);
    RemoteVars::Add("game", "flip_revive", I{100}, kFree);
    RemoteVars::Add("game", "precise_revive", I{100}, kFree);
    // Changing this 30 moves no unlock, unlike the ZeduZizor and Vovude thresholds in the economy
    // group.
    RemoteVars::Add("challengePreciseLevelUnlock", I{30}, kLocked);
    RemoteVars::Add("fillBonusRV", S{"0"}, kFree);
    // Not the pair the remote-variable listener uses; that one reads expName and expCohort.
    RemoteVars::Add("experimentName", S{""}, kFree);
    RemoteVars::Add("experimentCohort", S{""}, kFree);
}

}  // namespace

// No key is registered by two of these groups, so their order decides no default. A new key should
// keep it that way.
void AppController::RegisterRemoteDefaults() {
    RegisterShellTunables();
    RegisterPuzzleTunables();
    RegisterModeTunables();
    RegisterEconomyAndRewardTunables();
    RegisterMonetisationTunables();
    RegisterUnreadTunables();
}

}  // namespace Water
