/*
 * Connects the mediation service's notices to the host's ad state and starts the first ad
 * requests. A shown interstitial raises the host's IsWatchingAd, and a hidden one lowers it and
 * stamps the time. Once mediation is initialised, app-open handlers join the same interstitial
 * events and a delayed RefreshAllAds asks for bids and puts up the banner.
 */
#include "monetisation/QelAds.h"

#include "engine/config/Settings.h"
#include "engine/core/Coroutine.h"
#include "engine/services/OutsideServices.h"
#include "foundation/host/QelController.h"
#include "foundation/host/UtcClock.h"

namespace Qel {

using Engine::AdMediation;

namespace {
std::string unit(const char* name) { return Engine::Settings::Active().Get(name); }
}  // namespace

// Looked up on the same object at each use; the handlers check for null, so without a host they do
// nothing.
QelController* QelAds::host() const { return GetComponent<QelController>(); }

void QelAds::Subscribe(AdMediation::AdEvent& e, const char* what, void (QelAds::*handler)(const std::string&)) {
    // The member pointer lets one routine bind the different handlers, which get the unit id but
    // not the ad info.
    e.AddListener(this, [this, handler](const std::string& u, const AdMediation::AdInfo&) { (this->*handler)(u); });
    subscriptions_.push_back(what);
}

void QelAds::Subscribe(AdMediation::ErrorEvent& e, const char* what) {
    // Load failures are listened to and listed, but the body is empty: nothing is retried from
    // here.
    e.AddListener(this, [](const std::string&, const std::string&) {});
    subscriptions_.push_back(what);
}

// Has no guard against repetition: a second call would add each listener and each name again.
void QelAds::SubscribeMediationCallbacks() {
    auto& m = AdMediation::Get();
    Subscribe(m.onInterstitialHidden, "interstitial hidden", &QelAds::OnAdHidden);
    Subscribe(m.onInterstitialLoaded, "interstitial loaded", &QelAds::OnNothing);
    Subscribe(m.onInterstitialDisplayed, "interstitial displayed", &QelAds::OnAdShown);
    Subscribe(m.onInterstitialLoadFailed, "interstitial load failed");
    Subscribe(m.onInterstitialClicked, "interstitial clicked", &QelAds::OnNothing);
    Subscribe(m.onInterstitialRevenuePaid, "interstitial revenue paid", &QelAds::OnNothing);
    Subscribe(m.onRewardedLoadFailed, "rewarded load failed");
    Subscribe(m.onRewardedLoaded, "rewarded loaded", &QelAds::OnRewardedLoaded);
    Subscribe(m.onRewardedDisplayed, "rewarded displayed", &QelAds::OnAdShown);
    Subscribe(m.onRewardedClicked, "rewarded clicked", &QelAds::OnNothing);
    Subscribe(m.onRewardedRevenuePaid, "rewarded revenue paid", &QelAds::OnNothing);
    Subscribe(m.onBannerLoaded, "banner loaded", &QelAds::OnNothing);
    Subscribe(m.onBannerLoadFailed, "banner load failed");
    Subscribe(m.onBannerClicked, "banner clicked", &QelAds::OnNothing);
    Subscribe(m.onBannerRevenuePaid, "banner revenue paid", &QelAds::OnNothing);
}

void QelAds::OnAdShown(const std::string&) {
    if (auto* h = host()) h->IsWatchingAd = true;
}

void QelAds::OnAdHidden(const std::string&) {
    if (auto* h = host()) {
        h->IsWatchingAd = false;
        // Stamped when the ad closes, so time measured from it excludes the ad itself.
        h->lastWatchingAd = Dorvel::UtcClock::NowTicks();
    }
}

void QelAds::OnRewardedLoaded(const std::string&) { rewardedReady_ = true; }

void QelAds::OnAppOpenDisplayed(const std::string& u) {
    // App-open ads arrive through the interstitial events, so the unit id has to tell them apart
    // from ordinary interstitials.
    if (u != unit("maxAppOpenUnitId")) return;
    if (auto* h = host()) h->IsWatchingAd = true;
}

void QelAds::OnAppOpenHidden(const std::string& u) {
    if (u != unit("maxAppOpenUnitId")) return;
    if (auto* h = host()) {
        h->IsWatchingAd = false;
        h->lastWatchingAd = Dorvel::UtcClock::NowTicks();
    }
}

void QelAds::OnMediationInitialized(const AdMediation::Configuration&) {
    auto& m = AdMediation::Get();
    // For the app-open unit OnAdShown runs as well if it is subscribed; both set the same flag, so
    // their order does not matter.
    m.onInterstitialDisplayed.AddListener(this, [this](const std::string& u, const AdMediation::AdInfo&) { OnAppOpenDisplayed(u); });
    m.onInterstitialHidden.AddListener(this, [this](const std::string& u, const AdMediation::AdInfo&) { OnAppOpenHidden(u); });
    // The component is passed as a parameter, not captured: parameters are copied into the
    // coroutine's frame, while the temporary lambda and its captures are gone before the wait
    // ends.
    StartCoroutine([](QelAds* self) -> Engine::Task {
        co_await Engine::Wait::ForRealTime(1.0f);
        self->RefreshAllAds();
    }(this));
}

void QelAds::RefreshAllAds() {
    // The flag is set only past this check, so a call made before mediation is ready does not use
    // up the single refresh.
    if (adsRefreshed_ || !AdMediation::Get().IsInitialized()) return;
    adsRefreshed_ = true;
    auto& bidding = Engine::BiddingNetwork::Get();
    bidding.RequestBid(unit("maxRewardedUnitId"));
    bidding.RequestBid(unit("maxInterstitialUnitId"));
    // The banner has to be created before it can be shown.
    AdMediation::Get().CreateBanner(unit("maxBannerUnitId"));
    AdMediation::Get().ShowBanner(unit("maxBannerUnitId"));
}

void QelAds::StartMediationDebugger(float delaySeconds) {
    StartCoroutine([](QelAds* self, float delay) -> Engine::Task {
        co_await Engine::Wait::ForRealTime(delay);
        // Raised after the delay and just before the debugger opens, so skipNextAppOpen() stays
        // false during the wait.
        self->skipNextAppOpen_ = true;
        AdMediation::Get().ShowMediationDebugger();
    }(this, delaySeconds));
}

}  // namespace Qel
