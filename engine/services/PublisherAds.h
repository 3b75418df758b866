#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine {

// Stand-in for the publisher's ads suite, which shows ads through the mediation service: it serves one
// interstitial, one rewarded and one banner unit (its configuration), maps the placement text it is given
// (a unit id) to the unit of that kind, and reloads a unit by itself once the game has loaded it a first
// time: again after each close, and 10 s after a failed load. Its try-show calls answer at once whether
// an ad goes up; the actions run later, from the mediation service's notices.
class PublisherAds {
public:
    static constexpr double kRetryDelay = 10.0;  // seconds before the suite reloads a unit that failed

    static PublisherAds& Get();
    void Reset();
    void SetRemoteConfiguration(const std::string& option, const std::string& value) { configuration_[option] = value; }
    const std::map<std::string, std::string>& configuration() const { return configuration_; }

    // The units the suite serves; subscribes to the mediation service's notices (once per reset).
    void Configure(std::string interstitialUnit, std::string rewardedUnit, std::string bannerUnit);
    bool IsInitialized() const { return configured_; }

    bool IsInterstitialReady() const;
    bool IsRewardedVideoReady() const;
    bool IsBannerReady() const;
    // onClosed runs once when the shown ad is hidden. `extra` is the request's additional data.
    bool TryShowInterstitial(const std::string& placement, std::function<void()> onClosed,
                             const std::map<std::string, std::string>& extra = {});
    // onRewarded runs for every rewarded notice of the shown ad, onClosed once when it is hidden;
    // `reward` is the text of the reward record (empty: none).
    bool TryShowRewardedVideo(const std::string& placement, std::function<void()> onRewarded, std::function<void()> onClosed,
                              const std::string& reward = {}, const std::map<std::string, std::string>& extra = {});
    void ShowBanner();

    struct Shown {
        std::string kind;  // "interstitial", "rewarded", "banner"
        std::string placement;
        std::string reward;
        std::map<std::string, std::string> extra;
    };
    const std::vector<Shown>& shows() const { return shows_; }

private:
    void Subscribe();

    std::map<std::string, std::string> configuration_;
    std::string interstitialUnit_, rewardedUnit_, bannerUnit_;
    bool configured_ = false;
    bool subscribed_ = false;
    std::function<void()> interstitialClosed_;
    std::function<void()> rewardedRewarded_;
    std::function<void()> rewardedClosed_;
    std::vector<Shown> shows_;
};

}  // namespace Engine
