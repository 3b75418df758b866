#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "monetisation/ads/AdTypes.h"

namespace Qel {

// The application object's ad rules (AppController forwards its ad members here): the two entries
// through which every feature asks for an ad, with the interstitial gates, the banner rule, the cold-start
// and resume app-open rules and the app-open request with its cooldown. What it needs of the layers above
// (levels, home screen, consent screen) comes through `hooks`, which the application object fills.
class AdPlacementRules {
public:
    struct Hooks {
        std::function<bool()> isNewMenuActive;                   // the menu over the level is in use
        std::function<bool(std::int64_t)> isLevelUnlocked;       // main level
        std::function<std::int64_t()> mainLevelCount;
        std::function<int(std::int64_t)> mainLevelStars;
        std::function<void()> updateBAPlayerData;                // player level and experience to the publisher
        std::function<bool()> homeControllerReady;               // the home screen exists and finished loading
        std::function<bool()> isInterOpenPreloaderActive;
        std::function<void(bool)> setInterOpenPreloaderEnabled;  // no home screen: does nothing
        std::function<bool()> isConsentScreenOpen;
    };

    static AdPlacementRules& Instance();
    // Registers the rules' tunables that the application object's table has not registered (their
    // defaults, lock flags as documented); the application object's own entries win.
    static void RegisterMissingTunables();
    // A new launch in the same process (tests).
    static void ResetRun();

    Hooks hooks;
    float lastRewardedAdWatched = -60;         // game clock of the last paid video
    bool hasShownInterOpenAdAtLaunch = false;  // the cold-start decision was taken
    bool isInterOpenAdSuppressed = false;      // skip the next app-open ad on resume
    bool isShopOpen = false;

    void ShowRewardedAd(RewardCallback callback, RewardedAdTracking adTracking, std::string source, std::string MAXPlacement,
                        std::string BAPlacement, std::optional<AdParameters> additionalParameters = std::nullopt,
                        std::optional<AdProduct> spentProduct = std::nullopt, RewardedAnswer answer = {});
    void ShowInterstitialAd(InterstitialAdTracking adTracking, std::string source, std::string MAXPlacement, std::string BAPlacement,
                            std::optional<AdParameters> additionalParameters = std::nullopt);
    bool IsRewardedAdAvailable() const;
    void UpdateBannerVisibility();
    void OnSDKInitialized();
    void ShowInterOpenAd();
    void SetSuppressInterOpenAd(bool isSuppressed) { isInterOpenAdSuppressed = isSuppressed; }
    // The app-open part of the application object's resume handling.
    void OnResume();
    // The remote-variable listener's ad part: the pacing method and the banner rule.
    void OnRemoteVarsUpdated();
};

}  // namespace Qel
