/*
 * Passes the level screen's requests for wallet, ads, host, sound, fades and message boxes on to
 * the systems that carry them out, keeping no state of its own. Hint and coin balances and grants
 * depend on the preferences store being initialized: before that, reads give 0 and grants are
 * dropped. Host requests do nothing while there is no controller. Callbacks are handed on to the
 * ad, fade or box, and the fades and the message box run theirs at once when they cannot be shown,
 * so a waiting flow goes on.
 */
#include "modes/standard/MainServices.h"

#include <memory>

#include "engine/audio/AudioClip.h"
#include "economy/wallet/Wallet.h"
#include "engine/core/Log.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/host/QelController.h"
#include "foundation/localization/Localization.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/ui/PanelFade.h"
#include "foundation/ui/PopupAlert.h"
#include "monetisation/ads/AdPlacementRules.h"
#include "monetisation/ads/QelAds.h"
#include "rewards/offers/RewardedVideo.h"

namespace Water::Flows {

using Dorvel::SecurePrefs;

std::int64_t MainServices::Hints() { return SecurePrefs::IsInitialized() ? Wallet::Hints() : 0; }
std::int64_t MainServices::Coins() { return SecurePrefs::IsInitialized() ? Wallet::Coins() : 0; }
// A grant made before the store is initialized is not queued, so the caller must not count on it.
// Level 12 sends its number with the mission fields, while level 0 or below sends an empty object.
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
// The spent product travels in the mission, apart from the request fields; left out, it stays
// empty. The braced request is filled by position, so its order must match the target's fields.
void MainServices::ShowRewardedAdWithRecord(const LevelAdRequest& r, Qel::RewardCallback grant, std::optional<Qel::AdProduct> spentProduct) {
    Rewards::VideoMission mission;
    mission.spentProduct = std::move(spentProduct);
    Rewards::RewardedVideo::ShowWithRecord({r.levelId, r.reason, r.resourceName, r.quantity, r.source, r.placement1, r.placement2, r.level},
                                           std::move(grant), mission);
}
void MainServices::ShowInterstitialAd(const LevelAdRequest& r) {
    // The level goes out as text here, unlike the number in AddHints, and level 0 is still sent,
    // as "0".
    Qel::AdParameters levelParameters{{"mission_type", "Level"}, {"mission_name", ""}, {"level_num", std::to_string(r.level)}};
    Qel::AdPlacementRules::Instance().ShowInterstitialAd({r.levelId, r.reason}, r.source, r.placement1, r.placement2, levelParameters);
}
bool MainServices::IsRewardedAdAvailable() { return Rewards::RewardedVideo::IsAvailable(); }
bool MainServices::ShowOtherInterstitial() {
    auto* ads = Qel::QelAds::Instance();
    return ads && ads->showOtherInterstitial;
}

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
    // Without a host the answer is false, so sounds still play.
    return host && host->IsSFXMuted();
}
void MainServices::PlaySound(const std::string& clip) {
    // Checked before loading, so a muted game loads no clip; a clip that fails to load is skipped
    // silently.
    if (IsSFXMuted()) return;
    if (auto loaded = Engine::AudioClip::Load(clip)) Dorvel::AudioManager::Instance()->Play(loaded);
}

// A fade that drops the action (one already runs) must not strand the caller: the action runs at
// once instead.
void MainServices::FadeShow(std::function<void()> onCovered) {
    // The fade's callback and the fallback below share one function. Moving it into the callback
    // alone would leave nothing to run when Show returns false.
    auto action = std::make_shared<std::function<void()>>(std::move(onCovered));
    if (!PanelFade::Show([action] {
            if (*action) (*action)();
        }) && *action)
        (*action)();
}
void MainServices::FadeHide(std::function<void()> onUncovered) {
    auto action = std::make_shared<std::function<void()>>(std::move(onUncovered));
    // The default argument is an empty function, and calling that would throw, hence the test on
    // both paths.
    if (!PanelFade::Hide([action] {
            if (*action) (*action)();
        }) && *action)
        (*action)();
}
bool MainServices::IsFading() { return PanelFade::isFading(); }
bool MainServices::IsPopupVisible() { return PopupAlert::IsVisible(); }

void MainServices::Alert(const std::string& titleId, const std::string& messageText, const std::string& buttonId,
                         std::function<void()> onButton) {
    // The title and button are localization ids, but the message is shown exactly as passed.
    PopupAlert* box = PopupAlert::Create(Dorvel::Localization::GetText(titleId), messageText);
    if (!box) {
        Engine::Log::Warning("No message box to show \"" + messageText + "\".");
        // With no box there is no button to press, so its action runs immediately.
        if (onButton) onButton();
        return;
    }
    box->AddAction(Dorvel::Localization::GetText(buttonId), std::move(onButton));
    box->Show();
}

}  // namespace Water::Flows
