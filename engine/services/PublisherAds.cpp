/*
 * Runs one interstitial, one rewarded and one banner unit on top of AdMediation, adding reloads,
 * callbacks and a list of what was shown. Configure stores the unit ids and subscribes to the
 * mediation notices; a try-show call stores its callbacks, and the matching notice runs them
 * later. The listeners compare against the ids held when a notice arrives, so calling Configure
 * again switches units without subscribing twice.
 */
#include "engine/services/PublisherAds.h"

#include "engine/services/AdMediation.h"

namespace Engine {

PublisherAds& PublisherAds::Get() {
    static PublisherAds service;
    return service;
}

void PublisherAds::Reset() { *this = {}; }

void PublisherAds::Configure(std::string interstitialUnit, std::string rewardedUnit, std::string bannerUnit) {
    interstitialUnit_ = std::move(interstitialUnit);
    rewardedUnit_ = std::move(rewardedUnit);
    bannerUnit_ = std::move(bannerUnit);
    configured_ = true;
    if (!subscribed_) Subscribe();
}

void PublisherAds::Subscribe() {
    subscribed_ = true;
    auto& m = AdMediation::Get();
    m.onInterstitialHidden.AddListener([this](const std::string& unit, const AdMediation::AdInfo&) {
        if (unit != interstitialUnit_) return;
        // The reload is requested before the callback runs, so the next ad is already asked for
        // when the game continues.
        AdMediation::Get().LoadInterstitial(unit);
        if (auto closed = std::move(interstitialClosed_)) {
            // The member is cleared before the call, so the callback runs once and may itself show
            // another interstitial, whose new callback is then not wiped.
            interstitialClosed_ = nullptr;
            closed();
        }
    });
    m.onRewardedReceivedReward.AddListener([this](const std::string& unit, const AdMediation::AdInfo&) {
        // Not cleared after running, so a repeated or late notice calls it again until the next
        // successful rewarded show replaces it.
        if (unit == rewardedUnit_ && rewardedRewarded_) rewardedRewarded_();
    });
    m.onRewardedHidden.AddListener([this](const std::string& unit, const AdMediation::AdInfo&) {
        if (unit != rewardedUnit_) return;
        AdMediation::Get().LoadRewardedAd(unit);
        auto closed = std::move(rewardedClosed_);
        rewardedClosed_ = nullptr;
        // A rewarded notice after the close still reaches the request (some networks send it late).
        if (closed) closed();
    });
    m.onInterstitialLoadFailed.AddListener([this](const std::string& unit, const AdMediation::ErrorInfo&) {
        // The delay is handed to the mediation service, so no timer is kept here. Each further
        // failure of this unit asks for another load 10 s later.
        if (unit == interstitialUnit_) AdMediation::Get().Load(unit, AdFormat::Interstitial, kRetryDelay);
    });
    m.onRewardedLoadFailed.AddListener([this](const std::string& unit, const AdMediation::ErrorInfo&) {
        if (unit == rewardedUnit_) AdMediation::Get().Load(unit, AdFormat::Rewarded, kRetryDelay);
    });
    m.onBannerLoadFailed.AddListener([this](const std::string& unit, const AdMediation::ErrorInfo&) {
        if (unit == bannerUnit_) AdMediation::Get().Load(unit, AdFormat::Banner, kRetryDelay);
    });
}

// Before Configure the answer is false without asking the mediation service about a unit that has
// not been set.
bool PublisherAds::IsInterstitialReady() const { return configured_ && AdMediation::Get().IsReady(interstitialUnit_); }
bool PublisherAds::IsRewardedVideoReady() const { return configured_ && AdMediation::Get().IsReady(rewardedUnit_); }
bool PublisherAds::IsBannerReady() const { return configured_ && AdMediation::Get().IsReady(bannerUnit_); }

bool PublisherAds::TryShowInterstitial(const std::string& placement, std::function<void()> onClosed,
                                       const std::map<std::string, std::string>& extra) {
    if (!IsInterstitialReady()) return false;
    // A ready ad can still be refused; a fresh load is then requested. The callback is stored only
    // after a successful show, so a refusal leaves the earlier one in place and onClosed does not
    // run.
    if (!AdMediation::Get().ShowAd(interstitialUnit_, placement)) {
        AdMediation::Get().LoadInterstitial(interstitialUnit_);
        return false;
    }
    interstitialClosed_ = std::move(onClosed);
    shows_.push_back({"interstitial", placement, {}, extra});
    return true;
}

bool PublisherAds::TryShowRewardedVideo(const std::string& placement, std::function<void()> onRewarded, std::function<void()> onClosed,
                                        const std::string& reward, const std::map<std::string, std::string>& extra) {
    if (!IsRewardedVideoReady()) return false;
    if (!AdMediation::Get().ShowAd(rewardedUnit_, placement)) {
        AdMediation::Get().LoadRewardedAd(rewardedUnit_);
        return false;
    }
    // Both are replaced together, so an empty onRewarded also drops the previous ad's reward
    // callback.
    rewardedRewarded_ = std::move(onRewarded);
    rewardedClosed_ = std::move(onClosed);
    shows_.push_back({"rewarded", placement, reward, extra});
    return true;
}

// Unlike the try-show calls, this does not check readiness or report a result. The show is listed
// either way, with the unit id as its placement.
void PublisherAds::ShowBanner() {
    if (!configured_) return;
    AdMediation::Get().ShowBanner(bannerUnit_);
    shows_.push_back({"banner", bannerUnit_, {}, {}});
}

}  // namespace Engine
