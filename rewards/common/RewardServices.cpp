/*
 * Static helpers through which the reward popups reach the host, the wallet, the currency effects
 * and analytics. Singletons are looked up at each call and skipped when null, so a missing one
 * costs only its own part of the work. Both pay functions follow one order: credit the wallet, fly
 * the effect, then report. InputHold adds a per-popup flag on top of DisableInput and EnableInput,
 * which keep no state here.
 */
#include "rewards/common/RewardServices.h"

#include "economy/currency/CurrencyEffectController.h"
#include "economy/currency/PanelCurrency.h"
#include "economy/wallet/Wallet.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Application.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/host/QelController.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"
#include "monetisation/analytics/PublisherAnalytics.h"
#include "puzzle/level/LevelDirectory.h"
#include "puzzle/level/LevelProgress.h"

namespace Water::Rewards {

namespace {
constexpr Engine::Color kWhite{1, 1, 1, 1};

// Called after the wallet has been credited, so the player data is refreshed once the payment is
// in, and before the event goes out.
void Report(const std::string& rewardName, Qel::PublisherAnalytics::Product product) {
    Qel::PublisherAnalytics::RefreshPlayerData();
    Qel::PublisherAnalytics::ItemCollected(rewardName, {std::move(product)});
}
}  // namespace

bool RewardServices::HasStore() { return Dorvel::SecurePrefs::IsInitialized(); }

void RewardServices::DisableInput() {
    if (auto* host = Qel::QelController::Instance()) host->DisableInput();
}
void RewardServices::EnableInput() {
    if (auto* host = Qel::QelController::Instance()) host->EnableInput();
}
void RewardServices::InputHold::Block() {
    // Holds do not nest: after two calls to Block a single Release gives the input back.
    if (held_) return;
    held_ = true;
    DisableInput();
}
void RewardServices::InputHold::Release() {
    // A popup may release at the end of its animation and again in OnDestroy; the flag turns the
    // second call into a no-op.
    if (!held_) return;
    held_ = false;
    EnableInput();
}

void RewardServices::SaveProgress() {
    if (auto* host = Qel::QelController::Instance()) host->SaveProgress();
}

void RewardServices::PlaySound(const Engine::AudioClipRef& clip, float volumeScale) {
    auto* host = Qel::QelController::Instance();
    // Without a host there is no mute setting to ask, so the clip plays.
    if (!clip || (host && host->IsSFXMuted())) return;
    if (auto* audio = Dorvel::AudioManager::Instance()) audio->Play(clip, volumeScale);
}

std::int32_t RewardServices::Tunable(const std::string& group, const std::string& name, std::int32_t fallback) {
    const std::string id = Dorvel::RemoteVars::ConvertLegacyId(group, name);
    return Dorvel::RemoteVars::GetOr<std::int32_t>(id, fallback);
}

void RewardServices::PayCoins(int coins, const std::string& reason, Engine::Vec2 from, const std::string& rewardName) {
    // Without a store the effect and the report are skipped too, so no coins fly that were not
    // paid.
    if (coins <= 0 || !HasStore()) return;
    Wallet::AddCoins(coins, reason);
    // The balance is already credited here, so a missing effect controller loses only the
    // animation.
    if (auto* effect = CurrencyEffectController::Instance()) effect->SpawnCoins(coins, from, PanelCoins::Instance(), kWhite);
    Report(rewardName, {"coin", "coin", coins});
}

void RewardServices::PayHints(int hints, const std::string& reason, Engine::Vec2 from, const std::string& rewardName) {
    if (hints <= 0 || !HasStore()) return;
    Wallet::AddHints(hints, reason);
    if (auto* effect = CurrencyEffectController::Instance()) effect->SpawnHints(hints, from, PanelHints::Instance(), kWhite);
    Report(rewardName, {"hint", "booster", hints});
}

std::int64_t RewardServices::CurrentMainLevel() {
    if (!HasStore()) return 0;
    auto* levels = LevelDirectory::Instance();
    // A missing level directory also reads as level 0.
    return levels ? levels->progress().CurrentLevel() : 0;
}

std::string RewardServices::CurrentMainLevelID() { return LevelProgress::MainLevelID(CurrentMainLevel()); }

void RewardServices::CloseScene(const std::string& scene) {
    // The unload is asynchronous, so the popup can still receive calls after this returns and
    // needs its own closed flag.
    if (Engine::SceneManager::sceneCount() > 1)
        Engine::SceneManager::UnloadSceneAsync(scene);
    else
        Engine::Application::Quit();
}

}  // namespace Water::Rewards
