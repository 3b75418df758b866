#include "engine/services/AdMediation.h"

namespace Engine {

AdMediation& AdMediation::Get() {
    static AdMediation service;
    return service;
}

void AdMediation::Reset() {
    // Events keep their type but lose every listener.
    for (auto* e : {&onInterstitialHidden, &onInterstitialLoaded, &onInterstitialDisplayed, &onInterstitialClicked,
                    &onInterstitialRevenuePaid, &onRewardedLoaded, &onRewardedDisplayed, &onRewardedClicked, &onRewardedRevenuePaid,
                    &onBannerLoaded, &onBannerClicked, &onBannerRevenuePaid})
        e->RemoveAllListeners();
    for (auto* e : {&onInterstitialLoadFailed, &onRewardedLoadFailed, &onBannerLoadFailed}) e->RemoveAllListeners();
    onSdkInitialized.RemoveAllListeners();
    initDelay_ = 2.0;
    sdkKey_.clear();
    configuration_ = {};
    startedAt_ = -1;
    initialized_ = false;
    verbose_ = false;
    extra_.clear();
    calls_.clear();
}

void AdMediation::Poll(double now) {
    // The service starts once it has its key; the delay counts from the first poll after that.
    if (initialized_ || sdkKey_.empty()) return;
    if (startedAt_ < 0) startedAt_ = now;
    if (initDelay_ < 0) return;
    if (now - startedAt_ + 1e-9 >= initDelay_) {
        initialized_ = true;
        calls_.push_back("Initialized");
        onSdkInitialized.Invoke(configuration_);
    }
}

void AdMediation::SetExtraParameter(const std::string& key, const std::string& value) {
    extra_[key] = value;
    calls_.push_back("SetExtraParameter " + key);
}

void AdMediation::SetVerboseLogging(bool on) {
    verbose_ = on;
    calls_.push_back(on ? "SetVerboseLogging on" : "SetVerboseLogging off");
}

void AdMediation::ShowMediationDebugger() { calls_.push_back("ShowMediationDebugger"); }

}  // namespace Engine
