#pragma once
#include <cstdint>

#include "economy/wallet/FreePrize.h"
#include "economy/wallet/Wallet.h"
#include "foundation/singleton/SceneSingleton.h"
#include "rewards/day/DayService.h"
#include "monetisation/ads/AdPlacementRules.h"

namespace Water {

// The application object, shell half: for now what the start-up host calls. It registers the app's
// tunable defaults when the store opens and answers the feature switches.
class AppController : public Dorvel::SceneSingleton<AppController> {
public:
    // Listener of the host's onSecurePrefsInitialized.
    void OnSecurePrefsInitialized();
    // The defaults table of the tunables the app reads.
    static void RegisterRemoteDefaults();

    static bool IsBossLevelEnabled();
    static bool IsChallengeEnabled();
    static bool IsFillBonusEnabled();
    static bool IsNewMenuActive();
    static bool IsRaceEnabled();
    // Debug action: forces the new home screen and raises the host's onRemoteVarsUpdated, then saves.
    void ForceNewUX();

    // Wallet (economy/wallet): coins and hints.
    static std::int64_t Coins() { return Wallet::Coins(); }
    static std::int64_t Hints() { return Wallet::Hints(); }
    static std::int64_t AddCoins(std::int64_t coins, const std::string& reason, const std::string& itemType = {}) {
        return Wallet::AddCoins(coins, reason, itemType);
    }
    static std::int64_t AddHints(std::int64_t hints, const std::string& reason, const std::string& trackingPurchaseName = {},
                                 const Engine::Json& trackingAdditionalData = {}) {
        return Wallet::AddHints(hints, reason, trackingPurchaseName, trackingAdditionalData);
    }
    static float CoinMultiplier() { return Wallet::CoinMultiplier(); }
    static Wallet::Payload PayloadGetCoin(std::int64_t coin, const std::string& source) { return Wallet::PayloadGetCoin(coin, source); }
    static Wallet::Payload PayloadSpendCoin(std::int64_t coin, const std::string& source) {
        return Wallet::PayloadSpendCoin(coin, source);
    }

    // Ad placement rules: the entries every feature asks for ads through (Qel::AdPlacementRules).
    // ShowRewardedAd answers every request exactly once through `answer` (true: the reward was paid).
    static void ShowRewardedAd(Qel::RewardCallback callback, Qel::RewardedAdTracking adTracking, std::string source,
                               std::string MAXPlacement, std::string BAPlacement,
                               std::optional<Qel::AdParameters> additionalParameters = std::nullopt,
                               std::optional<Qel::AdProduct> spentProduct = std::nullopt, Qel::RewardedAnswer answer = {}) {
        Qel::AdPlacementRules::Instance().ShowRewardedAd(std::move(callback), std::move(adTracking), std::move(source), std::move(MAXPlacement),
                                                         std::move(BAPlacement), std::move(additionalParameters), std::move(spentProduct),
                                                         std::move(answer));
    }
    static void ShowInterstitialAd(Qel::InterstitialAdTracking adTracking, std::string source, std::string MAXPlacement,
                                   std::string BAPlacement, std::optional<Qel::AdParameters> additionalParameters = std::nullopt) {
        Qel::AdPlacementRules::Instance().ShowInterstitialAd(std::move(adTracking), std::move(source), std::move(MAXPlacement),
                                                             std::move(BAPlacement), std::move(additionalParameters));
    }
    static bool IsRewardedAdAvailable() { return Qel::AdPlacementRules::Instance().IsRewardedAdAvailable(); }
    static void UpdateBannerVisibility() { Qel::AdPlacementRules::Instance().UpdateBannerVisibility(); }
    static void OnSDKInitialized() { Qel::AdPlacementRules::Instance().OnSDKInitialized(); }
    static void ShowInterOpenAd() { Qel::AdPlacementRules::Instance().ShowInterOpenAd(); }
    static void SetSuppressInterOpenAd(bool isSuppressed) { Qel::AdPlacementRules::Instance().SetSuppressInterOpenAd(isSuppressed); }
    // Free-prize rotation and reward-scene launchers (economy/wallet).
    using FreePrizeType = FreePrize::FreePrizeType;
    static FreePrizeType GetCurrentFreePrizeType() { return FreePrize::GetCurrentFreePrizeType(); }
    static std::string RenewFreePrizeCycle() { return FreePrize::RenewFreePrizeCycle(); }
    static void NewGacha() { FreePrize::NewGacha(); }
    static void NewGachaBall() { FreePrize::NewGachaBall(); }
    void ShowNotEnoughCoins(std::function<void()> callback) { FreePrize::ShowNotEnoughCoins(*this, std::move(callback)); }

    // Day service (rewards/day/DayService).
    DayService& dayService() { return dayService_; }
    void UpdateSubscription(bool force) { dayService_.UpdateSubscription(force); }
    std::int64_t SubscriptionRedeemDayIndex() const { return dayService_.SubscriptionRedeemDayIndex(); }
    std::int64_t SubscriptionNextRedeemDuration() const { return dayService_.SubscriptionNextRedeemDuration(); }
    std::int64_t SubscriptionNextRedeemDate() const { return dayService_.SubscriptionNextRedeemDate(); }
    SubscriptionInfoState CurrentSubscriptionInfoState() const { return dayService_.state(); }

    // Per-frame services: the day service's polling.
    void PollServices();
    // Pause step of the services: on resume the reminders are withdrawn and the day refreshed; on pause
    // the day is refreshed and the daily reminder scheduled.
    void OnServicesPause(bool paused);
    // The daily reminder: with the new home screen and main level 4 open, one notification due when the
    // next server day begins; nothing before the day service has answered in this run.
    void ScheduleDailyReminder();

    void Update() override { PollServices(); }
    void OnApplicationPause(bool paused) override { OnServicesPause(paused); }

private:
    DayService dayService_;
};

}  // namespace Water
