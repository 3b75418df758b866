#include "modes/standard/MainServices.h"

#include "engine/audio/AudioClip.h"
#include "economy/wallet/Wallet.h"
#include "engine/core/Log.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/host/QelController.h"
#include "foundation/localization/Localization.h"
#include "foundation/prefs/SecurePrefs.h"
#include "rewards/offers/RewardedVideo.h"

namespace Water::Flows {

using Dorvel::SecurePrefs;

std::int64_t MainServices::Hints() { return SecurePrefs::IsInitialized() ? Wallet::Hints() : 0; }
std::int64_t MainServices::Coins() { return SecurePrefs::IsInitialized() ? Wallet::Coins() : 0; }
void MainServices::AddHints(int hints, const std::string& reason, const std::string& purchaseName, std::int64_t level) {
    if (!SecurePrefs::IsInitialized()) return;
    Engine::Json levelParameters{{"mission_type", "Level"}, {"mission_name", ""}, {"level_num", level}};
    Wallet::AddHints(hints, reason, purchaseName, level > 0 ? levelParameters : Engine::Json{});
}
void MainServices::AddCoins(int coins, const std::string& reason, const std::string& itemType) {
    if (SecurePrefs::IsInitialized()) Wallet::AddCoins(coins, reason, itemType);
}
float MainServices::CoinMultiplier() { return Wallet::CoinMultiplier(); }

void MainServices::ShowRewardedAd(const LevelAdRequest& r, std::function<void()> onWatched) {
    Rewards::RewardedVideo::Show({r.levelId, r.reason, r.resourceName, r.quantity, r.source, r.placement1, r.placement2, r.level},
                                 std::move(onWatched));
}
void MainServices::ShowInterstitialAd(const LevelAdRequest&) {}
bool MainServices::IsRewardedAdAvailable() { return Rewards::RewardedVideo::IsAvailable(); }
bool MainServices::ShowOtherInterstitial() { return false; }

void MainServices::DisableInput() {
    if (auto* host = Qel::QelController::Instance()) host->DisableInput();
}
void MainServices::EnableInput() {
    if (auto* host = Qel::QelController::Instance()) host->EnableInput();
}
void MainServices::SaveProgress() {
    if (auto* host = Qel::QelController::Instance()) host->SaveProgress();
}
void MainServices::TriggerTaptic(float power) {
    if (auto* host = Qel::QelController::Instance()) host->TriggerTaptic(power);
}
bool MainServices::IsSFXMuted() {
    auto* host = Qel::QelController::Instance();
    return host && host->IsSFXMuted();
}
void MainServices::PlaySound(const std::string& clip) {
    if (IsSFXMuted()) return;
    if (auto loaded = Engine::AudioClip::Load(clip)) Dorvel::AudioManager::Instance()->Play(loaded);
}

void MainServices::FadeShow(std::function<void()> onCovered) {
    if (onCovered) onCovered();
}
void MainServices::FadeHide(std::function<void()> onUncovered) {
    if (onUncovered) onUncovered();
}
bool MainServices::IsFading() { return false; }
bool MainServices::IsPopupVisible() { return false; }

void MainServices::Alert(const std::string& titleId, const std::string& messageText, const std::string&,
                         std::function<void()> onButton) {
    Engine::Log::Info(Dorvel::Localization::GetText(titleId) + ": " + messageText);
    if (onButton) onButton();
}

}  // namespace Water::Flows
