#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace Engine {

// Stand-in for the ad mediation service. Once it has its SDK key it starts at the next poll of the frame
// loop and reports itself initialised after a configurable delay of real time, or never (a negative
// delay, or no key, as with no network). Every call is recorded.
class AdMediation {
public:
    enum class ConsentGeography { Unknown, Gdpr, Other };
    struct Configuration {
        ConsentGeography consentGeography = ConsentGeography::Other;
    };
    struct AdInfo {
        std::string adUnitId;
        std::string networkName = "Stand-in";
        std::string placement;
        double revenue = 0;  // US dollars
    };
    using AdEvent = Event<const std::string& /*adUnitId*/, const AdInfo&>;
    using ErrorEvent = Event<const std::string& /*adUnitId*/, const std::string& /*message*/>;

    static AdMediation& Get();
    // Back to the state of a process that just started (tests).
    void Reset();

    // Seconds of real time from the start to the initialised notice; < 0 never reports. Default 2.
    void SetInitDelay(double seconds) { initDelay_ = seconds; }
    double initDelay() const { return initDelay_; }
    void SetSdkKey(std::string key) { sdkKey_ = std::move(key); }
    void SetConfiguration(Configuration c) { configuration_ = c; }
    // Driven by the frame loop with unscaled time.
    void Poll(double now);
    bool IsInitialized() const { return initialized_; }

    void SetExtraParameter(const std::string& key, const std::string& value);
    const std::map<std::string, std::string>& extraParameters() const { return extra_; }
    void SetVerboseLogging(bool on);
    bool verboseLogging() const { return verbose_; }
    void ShowMediationDebugger();
    void CreateBanner(const std::string& adUnitId) { calls_.push_back("CreateBanner " + adUnitId); }
    void ShowBanner(const std::string& adUnitId) { calls_.push_back("ShowBanner " + adUnitId); }

    // What the game asked, in order ("SetExtraParameter eifc", "ShowMediationDebugger", ...).
    const std::vector<std::string>& calls() const { return calls_; }

    Event<const Configuration&> onSdkInitialized;
    AdEvent onInterstitialHidden, onInterstitialLoaded, onInterstitialDisplayed, onInterstitialClicked, onInterstitialRevenuePaid;
    ErrorEvent onInterstitialLoadFailed;
    AdEvent onRewardedLoaded, onRewardedDisplayed, onRewardedClicked, onRewardedRevenuePaid;
    ErrorEvent onRewardedLoadFailed;
    AdEvent onBannerLoaded, onBannerClicked, onBannerRevenuePaid;
    ErrorEvent onBannerLoadFailed;

private:
    double initDelay_ = 2.0;
    std::string sdkKey_;
    Configuration configuration_;
    double startedAt_ = -1;
    bool initialized_ = false;
    bool verbose_ = false;
    std::map<std::string, std::string> extra_;
    std::vector<std::string> calls_;
};

}  // namespace Engine
