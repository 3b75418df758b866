#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/services/AdMediation.h"

namespace Qel {

class QelController;

// The advertising half of the service host, on the host's object: the mediation callbacks, the
// app-open handlers, the first ad refresh and the debugger sequence. Ad units are settings.
class QelAds : public Engine::Component {
public:
    // Tracking records of the two ad entries.
    struct RewardedAdTracking {
        std::int64_t levelId = 0;
        std::string reason;
        std::string resourceName;
        int resourceQuantity = 0;
    };
    struct InterstitialAdTracking {
        std::int64_t levelId = 0;
        std::string reason;
    };

    bool showOtherInterstitial = false;  // enables the interstitials of the level screens' Home and Retry

    // Creation step 19: the fifteen mediation callbacks, in their fixed order.
    void SubscribeMediationCallbacks();
    // The ads part of the mediation-initialised handler.
    void OnMediationInitialized(const Engine::AdMediation::Configuration& configuration);
    void RefreshAllAds();
    void StartMediationDebugger(float delaySeconds);

    // Names of the subscribed notices in subscription order ("interstitial hidden", ...).
    const std::vector<std::string>& subscriptions() const { return subscriptions_; }
    bool adsRefreshed() const { return adsRefreshed_; }
    bool skipNextAppOpen() const { return skipNextAppOpen_; }
    bool IsRewardedAdAvailable() const { return rewardedReady_; }

private:
    QelController* host() const;
    void Subscribe(Engine::AdMediation::AdEvent& e, const char* what, void (QelAds::*handler)(const std::string&));
    void Subscribe(Engine::AdMediation::ErrorEvent& e, const char* what);
    void OnAdShown(const std::string& unit);
    void OnAdHidden(const std::string& unit);
    void OnRewardedLoaded(const std::string& unit);
    void OnNothing(const std::string&) {}
    void OnAppOpenDisplayed(const std::string& unit);
    void OnAppOpenHidden(const std::string& unit);

    std::vector<std::string> subscriptions_;
    bool adsRefreshed_ = false;
    bool skipNextAppOpen_ = false;
    bool rewardedReady_ = false;
};

}  // namespace Qel
