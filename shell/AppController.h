#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "economy/wallet/FreePrize.h"
#include "economy/wallet/Wallet.h"
#include "engine/audio/AudioClip.h"
#include "engine/resources/Json.h"
#include "engine/resources/TypeRegistry.h"
#include "foundation/singleton/SceneSingleton.h"
#include "rewards/challenges/ChallengeStore.h"
#include "rewards/day/DayService.h"
#include "monetisation/ads/AdPlacementRules.h"

namespace Engine {
class Transform;
}

namespace Water {

// The application object: one for the whole run, beside the service host. It does the game's own
// start-up once the store is read (first-run keys, the session counter, every tunable default, the
// language, the main level list), opens the screens laid over the home screen, and runs the glue of
// every frame and of pause. Member groups of other subsystems forward to their own classes; each group
// has its own section below and its own source file.
class AppController : public Dorvel::SceneSingleton<AppController> {
public:
    // ---- Start-up and tunables (AppController.cpp, AppTunables.cpp) ----
    int isOldUser = 0;                  // 1: "player_class" was made on a store already past level 1
    // (The app-open ad bookkeeping and the time of the last rewarded video live with the ad rules.)
    bool hasAppliedMABToRemoteVars = false;
    // The shop screen is open; one mark, kept by the ad rules, whose interstitial gate reads it.
    static bool isShopOpen() { return Qel::AdPlacementRules::Instance().isShopOpen; }
    static void SetShopOpen(bool open) { Qel::AdPlacementRules::Instance().isShopOpen = open; }
    Engine::AudioClipRef soundClick;    // the button click sound
    static inline bool hasInitializedMABController = false;  // the experiment request went out this process

    static constexpr const char* kPlayerClasses[5] = {"class_a", "class_b", "class_c", "class_d", "class_e"};

    // Listener of the host's onSecurePrefsInitialized.
    void OnSecurePrefsInitialized();
    // Every tunable with its default and lock flag, one group per reader (AppTunables.cpp).
    static void RegisterRemoteDefaults();
    // Chooses, applies and stores the language.
    static void UpdateLanguageSettings();
    // The device language as a table name ("EN" for everything the game has no table of).
    static std::string LanguageNameFor(int systemLanguage);
    // Rebuilds the main level list from the tunables and refreshes the home screen's level counter.
    static void ValidateMainLevelList();

    static bool IsBossLevelEnabled();
    static bool IsChallengeEnabled();
    static bool IsFillBonusEnabled();
    static bool IsNewMenuActive();
    static bool IsRaceEnabled();
    static std::int64_t SessionOrder();

    // ---- Level progression (puzzle/level forwards) ----
    static std::int64_t CurrentLevel();
    static int LevelCount();
    // Removes every water drop and ice piece.
    static void ClearSpawnedObjects();
    // The equipped water colour on the water surface and on new ice pieces.
    static void ApplyWaterColor();

    // ---- Screens over the home screen (AppNavigation.cpp) ----
    void OpenShop();
    void OpenCosmetic();
    void OpenChallenge();
    void OpenSettings();

    // ---- Run-time glue (AppRuntime.cpp) ----
    void ShowRateUs(std::function<void(bool)> callback);
    void ForceNewUX();
    void OnRemoteVarsUpdated();
    void OnButtonExClicked(Engine::Transform* transform);
    void UpdateBAPlayerData();
    // The quit box: "no" closes it, "yes" saves and quits.
    void ShowQuitDialog();
    static std::string SecondsToTimer(std::int64_t seconds);
    // In-app messages ("COINS", "SKIN", "DEEPLINK"); the analytics facade's hook delivers none here.
    void ProcessNotification(Engine::Json& event, const Engine::Json& parameters);
    // "shop" opens the shop, "skin" or "cosmetic" the skin screen (any letter case).
    void NavigateTo(std::string destination);
    // The cloud copy of the store (AppCloud.cpp).
    void SaveToCloud();
    void LoadFromCloud();
    void DeleteSaveFromCloud();

    static void Describe(Engine::TypeBuilder& t);
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;


    // ---- Wallet (economy/wallet): coins and hints ----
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

    // ---- Challenge ladder and challenge unlocks (rewards/challenges/ChallengeStore) ----
    using Challenges = Rewards::ChallengeStore;
    static int TotalChallengeLevels() { return Challenges::TotalChallengeLevels(); }
    static void ResetChallengeLevels() { Challenges::ResetChallengeLevels(); }
    static void AddChallengeLevel(const std::string& name, std::vector<std::string>& output) { Challenges::AddChallengeLevel(name, output); }
    static bool IsChallengeLevelUnlocked(int level) { return Challenges::IsChallengeLevelUnlocked(level); }
    static void UnlockChallengeLevel(int level) { Challenges::UnlockChallengeLevel(level); }
    static bool IsChallengeLevelPlayable(int level) { return Challenges::IsChallengeLevelPlayable(level); }
    static void MarkChallengeLevelPlayable(int level) { Challenges::MarkChallengeLevelPlayable(level); }
    static bool IsChallengeLevelFailed(int level) { return Challenges::IsChallengeLevelFailed(level); }
    static void MarkChallengeLevelFailed(int level) { Challenges::MarkChallengeLevelFailed(level); }
    static bool IsChallengeLevelCompleted(int level) { return Challenges::IsChallengeLevelCompleted(level); }
    static void UpdateChallengeLevelStates() { Challenges::UpdateChallengeLevelStates(); }
    static int CalculateChallengeLevelReward(int level) { return Challenges::CalculateChallengeLevelReward(level); }
    static int GetChallengeLevelMenuBadge() { return Challenges::GetChallengeLevelMenuBadge(); }
    static void RemoveChallengeLevelMenuBadge() { Challenges::RemoveChallengeLevelMenuBadge(); }
    static bool IsChallengeLevelTabBadgeEnabled() { return Challenges::IsChallengeLevelTabBadgeEnabled(); }
    static void RemoveChallengeLevelTabBadge() { Challenges::RemoveChallengeLevelTabBadge(); }
    static bool IsChallengeLevelBadgeEnabled(int level) { return Challenges::IsChallengeLevelBadgeEnabled(level); }
    static void RemoveChallengeLevelBadge(int level) { Challenges::RemoveChallengeLevelBadge(level); }
    static void EnableChallengeTabBadge(const std::string& c) { Challenges::EnableChallengeTabBadge(c); }
    static bool IsChallengeTabBadgeEnabled(const std::string& c) { return Challenges::IsChallengeTabBadgeEnabled(c); }
    static void RemoveChallengeTabBadge(const std::string& c) { Challenges::RemoveChallengeTabBadge(c); }
    static void EnableZeduZizorBadge(int part) { Challenges::EnableZeduZizorBadge(part); }
    static bool IsZeduZizorBadgeEnabled(int part) { return Challenges::IsZeduZizorBadgeEnabled(part); }
    static void RemoveZeduZizorBadge(int part) { Challenges::RemoveZeduZizorBadge(part); }
    static int GetZeduZizorPartFromLevel(std::int64_t level) { return Challenges::GetZeduZizorPartFromLevel(level); }
    static bool IsChallengeZeduZizorLevelUnlocked(std::int64_t level) { return Challenges::IsChallengeZeduZizorLevelUnlocked(level); }
    static bool IsChallengeVovudeUnlocked() { return Challenges::IsChallengeVovudeUnlocked(); }
    static bool IsChallengePreciseUnlocked() { return Challenges::IsChallengePreciseUnlocked(); }
    static void SetChallengeCompleted(const std::string& c, bool completed) { Challenges::SetChallengeCompleted(c, completed); }
    static bool IsChallengeCompleted(const std::string& c) { return Challenges::IsChallengeCompleted(c); }
    static bool AttemptToShowChallengeUnlockedTutorial(std::int64_t classicModeLevel, std::function<void()> onSkip) {
        return Challenges::AttemptToShowChallengeUnlockedTutorial(classicModeLevel, std::move(onSkip));
    }
    static void LogPlayChallengeEvent() { Challenges::LogPlayChallengeEvent(); }

    // ---- Ad placement rules (monetisation/ads): the entries every feature asks for ads through ----
    // (Qel::AdPlacementRules).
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

    // ---- Free-prize rotation and reward-scene launchers (economy/wallet) ----
    using FreePrizeType = FreePrize::FreePrizeType;
    FreePrizeType GetCurrentFreePrizeType() { return FreePrize::GetCurrentFreePrizeType(isOldUser); }
    static std::string RenewFreePrizeCycle() { return FreePrize::RenewFreePrizeCycle(); }
    static bool NewGacha() { return FreePrize::NewGacha(); }
    static bool NewGachaBall() { return FreePrize::NewGachaBall(); }
    void ShowNotEnoughCoins(std::function<void()> callback) { FreePrize::ShowNotEnoughCoins(*this, std::move(callback)); }

    // ---- Day service (rewards/day/DayService) ----
    DayService& dayService() { return dayService_; }
    void UpdateSubscription(bool force) { dayService_.UpdateSubscription(force); }
    std::int64_t SubscriptionRedeemDayIndex() const { return dayService_.SubscriptionRedeemDayIndex(); }
    std::int64_t SubscriptionNextRedeemDuration() const { return dayService_.SubscriptionNextRedeemDuration(); }
    std::int64_t SubscriptionNextRedeemDate() const { return dayService_.SubscriptionNextRedeemDate(); }
    SubscriptionInfoState CurrentSubscriptionInfoState() const { return dayService_.state(); }

    // Experiment client (monetisation/experiments/MABController); the flags are with the start-up group.
    static void ApplyMABToRemoteVars();

    // Per-frame services: the experiment trigger and the day service's polling.
    void PollServices();
    // Pause step of the services: on resume the reminders are withdrawn and the day refreshed; on pause
    // the day is refreshed and the daily reminder scheduled.
    void OnServicesPause(bool paused);
    // The daily reminder: with the new home screen and main level 4 open, one notification due when the
    // next server day begins; nothing before the day service has answered in this run.
    void ScheduleDailyReminder();

private:
    DayService dayService_;
    bool startedUp_ = false;
    bool saveDue_ = false;  // a level was won this frame: save at its end
};

}  // namespace Water
