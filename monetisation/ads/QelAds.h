#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/services/AdMediation.h"
#include "monetisation/ads/AdTypes.h"

namespace Engine {
class GameObject;
}

namespace Qel {

class QelController;

// The advertising half of the service host, on the host's object: interstitials with their pacing,
// rewarded videos, the app-open sequence, the banner and its band, the first header-bidding refresh, the
// grace period after an ad, and the bookkeeping and analytics of every mediation notice. Features reach it
// only through the placement rules (AdPlacementRules). Ad units and bidding slots are settings.
class QelAds : public Engine::Component {
public:
    // Scene values.
    InterstitialMethod interstitialMethod = InterstitialMethod::Counter;  // pacing at launch
    Engine::GameObject* bannerBackground = nullptr;  // shown while the banner band is reserved
    bool bannerSimulation = false;                   // reserve the band even without a banner
    bool showOtherInterstitial = false;              // enables the interstitials of the level screens' Home and Retry

    static constexpr std::int64_t kGracePeriodTicks = 20'000'000;  // 2 s after any ad ended
    static constexpr double kLateRewardWindow = 1.0;  // real seconds a closed video may still report its reward

    static QelAds* Instance();

    // Creation step 19: the fifteen mediation callbacks, in their fixed order.
    void SubscribeMediationCallbacks();
    // The ads part of the mediation-initialised handler: app-open handlers, RefreshAllAds 1 s later.
    void OnMediationInitialized(const Engine::AdMediation::Configuration& configuration);
    void RefreshAllAds();
    void LoadInterstitialAd(bool force = false);
    void LoadRewardedAd(bool force = false);
    void StartMediationDebugger(float delaySeconds);
    void ShowMediationDebugger();

    bool IsRewardedAdAvailable() const;
    bool IsInterstitialAdAvailable() const;
    bool IsInterOpenAdAvailable() const;
    bool IsWatchingAd() const;
    bool IsAllowedToPreloadAds() const;
    bool IsInAdGracePeriod() const;

    // Paces and shows an interstitial; `callback` runs exactly once: when the interstitial closes, or at
    // once when none is shown.
    void ShowInterstitialAd(std::function<void()> callback, InterstitialAdTracking adTracking, std::string source,
                            std::string MAXPlacement, std::string BAPlacement, std::optional<AdParameters> additionalParameters);
    void ShowInterstitialAd();
    // Shows a rewarded video. `callback` runs at most once, when the video grants its reward (a doubled
    // rewarded notice pays once; a reward reported just after the close still pays). `answer` runs exactly
    // once per request: true after a paid video closed, false when nothing was paid.
    void ShowRewardedAd(RewardCallback callback, RewardedAdTracking trackingInfo, std::string source, std::string MAXPlacement,
                        std::string BAPlacement, std::optional<AdParameters> additionalParameters,
                        std::optional<AdProduct> spentProduct, RewardedAnswer answer = {});
    void ShowRewardedAd();
    // The app-open sequence: waits at least `delay` seconds and for the app-open unit, then shows it.
    void ShowInterOpenAd(float delay, std::function<void()> onPreload, std::function<void()> onShow,
                         std::function<void()> onFailure, std::function<void()> onClose);
    void ShowBannerAd();
    void HideBannerAd();

    // State for the rules and for tests.
    bool hasLoadAmazonAds() const { return hasLoadAmazonAds_; }
    bool adsRefreshed() const { return hasLoadAmazonAds_; }
    bool isBannerAdCreated() const { return isBannerAdCreated_; }
    bool isBannerAdLoaded() const { return isBannerAdLoaded_; }
    bool isBannerAdVisible() const { return isBannerAdVisible_; }
    bool isRewardedRequestPending() const { return rewarded_.has_value(); }
    const InterstitialAdTracking& interstitialAdTracking() const { return interstitialAdTracking_; }
    // Names of the subscribed notices in subscription order ("interstitial hidden", ...).
    const std::vector<std::string>& subscriptions() const { return subscriptions_; }

    static void Describe(Engine::TypeBuilder& t);
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct RewardedRequest {
        std::uint64_t id = 0;
        RewardCallback callback;
        RewardedAnswer answer;
        RewardedAdTracking tracking;
        std::string source, MAXPlacement, BAPlacement;
        std::optional<AdParameters> parameters;
        std::optional<AdProduct> spentProduct;
        bool rewarded = false;
        bool closed = false;
    };

    QelController* host() const;
    void Verbose(const std::string& line) const;
    std::string Unit(const char* setting) const;
    std::string CurrentLevelId() const;
    std::string NetworkName(const Engine::AdMediation::AdInfo& info) const { return info.networkName; }
    void RequestBid(bool rewarded);
    void OnInterstitialClosed();
    void OnRewardedGranted(std::uint64_t requestId);
    void OnRewardedClosed(std::uint64_t requestId);
    void FinishRewarded(std::uint64_t requestId);
    void SetWatching(bool watching);
    void StampAdEnded();

    // Notices of the mediation service.
    void OnInterstitialLoaded(const std::string& unit, const Engine::AdMediation::AdInfo& info);
    void OnInterstitialLoadFailed(const std::string& unit, const Engine::AdMediation::ErrorInfo& error);
    void OnInterstitialDisplayed(const std::string& unit, const Engine::AdMediation::AdInfo& info);
    void OnInterstitialHidden(const std::string& unit, const Engine::AdMediation::AdInfo& info);
    void OnInterstitialClicked(const std::string& unit, const Engine::AdMediation::AdInfo& info);
    void OnRewardedLoaded(const std::string& unit, const Engine::AdMediation::AdInfo& info);
    void OnRewardedLoadFailed(const std::string& unit, const Engine::AdMediation::ErrorInfo& error);
    void OnRewardedDisplayed(const std::string& unit, const Engine::AdMediation::AdInfo& info);
    void OnRewardedClicked(const std::string& unit, const Engine::AdMediation::AdInfo& info);
    void OnBannerLoaded(const std::string& unit, const Engine::AdMediation::AdInfo& info);
    void OnBannerLoadFailed(const std::string& unit, const Engine::AdMediation::ErrorInfo& error);
    void OnBannerClicked(const std::string& unit, const Engine::AdMediation::AdInfo& info);
    void OnRevenuePaid(const std::string& unit, const Engine::AdMediation::AdInfo& info);
    void OnAppOpenDisplayed(const std::string& unit, const Engine::AdMediation::AdInfo& info);
    void OnAppOpenHidden(const std::string& unit, const Engine::AdMediation::AdInfo& info);
    void OnAppOpenLoadFailed(const std::string& unit, const Engine::AdMediation::ErrorInfo& error);
    Engine::Task InterOpenSequence(float delay, std::uint64_t sequence);
    void UpdateBannerBand();

    std::vector<std::string> subscriptions_;
    bool hasLoadAmazonAds_ = false;
    bool isBannerAdCreated_ = false, isBannerAdLoaded_ = false, isBannerAdVisible_ = false;
    bool bannerBackgroundShown_ = false;
    bool appOpenHandlersSubscribed_ = false;
    // The interstitial in progress.
    std::function<void()> interstitialAdCallback_;
    std::string interstitialAdSource_, interstitialAdMAXPlacement_, interstitialAdBAPlacement_;
    std::optional<AdParameters> interstitialAdParameters_;
    InterstitialAdTracking interstitialAdTracking_;
    // The rewarded video in progress.
    std::optional<RewardedRequest> rewarded_;
    std::uint64_t nextRequestId_ = 1;
    // The app-open request in progress.
    std::function<void()> interOpenShowCallback_, interOpenCloseCallback_, interOpenFailureCallback_;
    std::uint64_t interOpenSequence_ = 0;
};

}  // namespace Qel
