/*
 * Answers ad notices with state changes, reloads and analytics events, and keeps the screen's safe
 * area in step with the banner. A displayed notice marks an ad as being watched and reports it
 * with the details held for the request in progress. The interstitial's hidden notice ends that
 * state, asks for the next ad, runs the waiting callback and then sends the completion events.
 * Failed interstitial and rewarded loads are tried again after a wait in real time. The banner
 * code only sets flags, which Update reads to reserve or release the band.
 */
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Screen.h"
#include "engine/services/OutsideServices.h"
#include "engine/services/PublisherAds.h"
#include "foundation/host/QelController.h"
#include "foundation/launcher/Launchers.h"
#include "foundation/ui/SafeArea.h"
#include "monetisation/ads/QelAds.h"
#include "monetisation/analytics/AdjustExtension.h"
#include "monetisation/analytics/DDNAExtension.h"
#include "monetisation/analytics/Tracker.h"

// The ads controller's answers to the mediation service's notices, and the banner with its band.
namespace Qel {

using Engine::AdMediation;

namespace {
// Matches exact counts, not ranges: 10 gives true, 11 gives false, and nothing above 50 matches.
bool isMilestoneCount(std::int64_t n) {
    for (int m : {1, 5, 10, 15, 20, 30, 40, 50})
        if (n == m) return true;
    return false;
}
std::string errorText(const AdMediation::ErrorInfo& e) { return std::to_string(e.code) + " " + e.message; }
}  // namespace

void QelAds::OnInterstitialLoaded(const std::string& unit, const AdMediation::AdInfo&) {
    // The request event is logged when an interstitial has loaded, so a load that fails does not
    // produce it.
    Tracker::Log("player.requestInterstitial", {Tracker::PayloadBasic(), Tracker::PayloadRequestInterstitial()});
    Verbose("Interstitial loaded: " + unit);
}

void QelAds::OnInterstitialLoadFailed(const std::string& unit, const AdMediation::ErrorInfo& error) {
    // The object is passed as an argument, not captured, because a coroutine keeps copies of its
    // parameters while the lambda itself is gone after this statement. Each new failure notice
    // schedules another try, so loading goes on at this pace until one succeeds.
    StartCoroutine([](QelAds* self) -> Engine::Task {
        co_await Engine::Wait::ForRealTime(3.0f);
        self->LoadInterstitialAd();
    }(this));
    // No interstitial is on screen here, so the level comes from the current state and the reason
    // stays empty. The last argument is true for a failure and false in the displayed notice.
    DDNAExtension::TrackInterstitialVideo(CurrentLevelId(), "", true);
    Verbose("Interstitial failed to load: " + unit + " " + errorText(error));
}

void QelAds::OnInterstitialDisplayed(const std::string& unit, const AdMediation::AdInfo& info) {
    if (unit != Unit("maxInterstitialUnitId")) return;
    SetWatching(true);
    AdjustExtension::TrackViewInterstitial();
    DDNAExtension::TrackInterstitialVideo(interstitialAdTracking_.levelId, interstitialAdTracking_.reason, false);
    // Works on a copy, so the two keys set below replace entries of the same name without changing
    // the stored parameters.
    AdParameters p = interstitialAdParameters_.value_or(AdParameters{});
    p["placement"] = interstitialAdBAPlacement_;
    p["network"] = NetworkName(info);
    Engine::PublisherAnalytics::Get().LogMap("interstitialShow", p);
    Verbose("Interstitial displayed: " + unit);
}

void QelAds::OnInterstitialHidden(const std::string& unit, const AdMediation::AdInfo&) {
    // App-open ads have a hidden handler of their own; without this return their close would also
    // run the interstitial callback and count as an interstitial.
    if (unit == Unit("maxAppOpenUnitId")) return;
    SetWatching(false);
    StampAdEnded();
    // Taken at the close and in unscaled time, so neither the length of the ad nor a paused game
    // clock distorts the time measured from it.
    if (auto* h = host()) h->interstitialAdLastShown = static_cast<float>(Engine::Time::unscaledTime());
    LoadInterstitialAd();
    // The ads suite's close action usually ran first and cleared the callback; whichever comes first runs it.
    if (auto callback = std::move(interstitialAdCallback_)) {
        // A moved-from std::function has no guaranteed content, so it is emptied explicitly. This
        // comes before the call, so that a callback storing a new one does not have it wiped.
        interstitialAdCallback_ = nullptr;
        callback();
    }
    Tracker::Log("player.interstitial", {Tracker::PayloadBasic(), Tracker::PayloadInterstitial()});
    DDNAExtension::TrackInterstitialVideoComplete(interstitialAdTracking_.levelId, interstitialAdTracking_.reason);
    // Cleared only after the completion event above has read the level and reason.
    interstitialAdTracking_ = {};
    AdjustExtension::TrackEvent("viewInterstitial");
    std::int64_t order = Tracker::GetOrder("interstitialOrder");
    // Every close that gets here sends the plain event, and a milestone adds a numbered one: order
    // 10 also sends "viewInterstitial.10times", order 11 sends nothing more.
    if (isMilestoneCount(order)) AdjustExtension::TrackEvent("viewInterstitial." + std::to_string(order) + "times");
    Verbose("Interstitial Order: " + std::to_string(order));
    Verbose("Interstitial hidden: " + unit);
}

void QelAds::OnInterstitialClicked(const std::string& unit, const AdMediation::AdInfo&) {
    if (unit == Unit("maxInterstitialUnitId")) AdjustExtension::TrackClickInterstitial();
}

void QelAds::OnRewardedLoaded(const std::string& unit, const AdMediation::AdInfo&) { Verbose("Rewarded ad loaded: " + unit); }

void QelAds::OnRewardedLoadFailed(const std::string& unit, const AdMediation::ErrorInfo& error) {
    // A failed load never ends a video on screen: only a request that is not showing yet is touched.
    if (!AdMediation::Get().IsShowing()) SetWatching(false);
    StampAdEnded();
    // Same retry pattern as for interstitials, with a longer wait of 5 s.
    StartCoroutine([](QelAds* self) -> Engine::Task {
        co_await Engine::Wait::ForRealTime(5.0f);
        self->LoadRewardedAd();
    }(this));
    DDNAExtension::TrackRewardedVideo(CurrentLevelId(), "", true, "", 0);
    Verbose("Rewarded ad failed to load: " + unit + " " + errorText(error));
}

void QelAds::OnRewardedDisplayed(const std::string& unit, const AdMediation::AdInfo& info) {
    if (unit != Unit("maxRewardedUnitId")) return;
    SetWatching(true);
    AdjustExtension::TrackViewRewardedVideo();
    // The notice can arrive with no request held; the events are then still sent, with default
    // tracking, an empty placement and only the network filled in.
    RewardedAdTracking t = rewarded_ ? rewarded_->tracking : RewardedAdTracking{};
    DDNAExtension::TrackRewardedVideo(t.levelId, t.reason, false, t.resourceName, t.resourceQuantity);
    AdParameters p = rewarded_ && rewarded_->parameters ? *rewarded_->parameters : AdParameters{};
    p["placement"] = rewarded_ ? rewarded_->BAPlacement : "";
    p["network"] = NetworkName(info);
    Engine::PublisherAnalytics::Get().LogMap("rewardedShow", p);
    Verbose("Rewarded ad displayed: " + unit);
}

void QelAds::OnRewardedClicked(const std::string& unit, const AdMediation::AdInfo&) {
    if (unit == Unit("maxRewardedUnitId")) AdjustExtension::TrackClickRewardedVideo();
}

void QelAds::OnBannerLoaded(const std::string& unit, const AdMediation::AdInfo&) {
    // Takes effect at the next Update, which reserves the band if the banner is also created and
    // visible. The view event below goes out on each loaded notice, even while the banner is
    // hidden.
    isBannerAdLoaded_ = true;
    AdjustExtension::TrackViewBanner();
    Verbose("Banner loaded: " + unit);
}

void QelAds::OnBannerLoadFailed(const std::string& unit, const AdMediation::ErrorInfo& error) {
    // Gives the band back at the next Update, unless the simulation keeps it reserved.
    isBannerAdLoaded_ = false;
    Verbose("Banner failed to load: " + unit + " " + errorText(error));
}

void QelAds::OnBannerClicked(const std::string& unit, const AdMediation::AdInfo&) {
    if (unit == Unit("maxBannerUnitId")) AdjustExtension::TrackClickBanner();
}

void QelAds::OnRevenuePaid(const std::string& unit, const AdMediation::AdInfo& info) {
    // Revenue reported before the launch is dropped, not kept for later.
    if (!FirebaseLauncher::IsLaunched()) return;
    Engine::ProductAnalytics::Get().LogEvent("ad_impression", {{"ad_platform", "AppLovin"},
                                                               {"ad_source", info.networkName},
                                                               {"ad_unit_name", unit},
                                                               {"ad_format", info.format},
                                                               {"value", std::to_string(info.revenue)},
                                                               {"currency", "USD"}});
}

// --- Banner -------------------------------------------------------------------------------------

void QelAds::ShowBannerAd() {
    if (Engine::PublisherAds::Get().IsBannerReady()) Engine::PublisherAds::Get().ShowBanner();
    // Set even when no banner was ready, so it records the wish to show one; the band still waits
    // for the created and loaded flags.
    isBannerAdVisible_ = true;
}

void QelAds::HideBannerAd() {
    if (AdMediation::Get().IsInitialized() && isBannerAdCreated_) AdMediation::Get().HideBanner(Unit("maxBannerUnitId"));
    // Cleared even when there was no banner to hide, so the band is released in either case.
    isBannerAdVisible_ = false;
}

void QelAds::Update() { UpdateBannerBand(); }

void QelAds::UpdateBannerBand() {
    bool reserved = (isBannerAdCreated_ && isBannerAdLoaded_ && isBannerAdVisible_) || bannerSimulation;
    if (reserved) {
        // The adaptive height is looked up by width in density-independent units, where one unit
        // is one pixel at 160 dpi. The result is scaled back to pixels: a height of 50 at 320 dpi
        // becomes 50 * 320 / 160 = 100.
        float widthDp = Qel::QelController::PxToDp(static_cast<float>(Engine::Screen::width()));
        float h = AdMediation::GetAdaptiveBannerHeight(widthDp) * Qel::QelController::Dpi() / 160.0f;
        // Written on every Update, so a changed screen width is followed without a notice. A
        // height of 100 gives {0, 100, 0, -100}.
        Dorvel::SafeArea::globalSafeAreaPadding = Engine::Rect{0, h, 0, -h};
    } else {
        Dorvel::SafeArea::globalSafeAreaPadding = Engine::Rect{0, 0, 0, 0};
    }
    // The padding is set each time, but the background is switched only when the state changes.
    if (bannerBackground && bannerBackgroundShown_ != reserved) {
        bannerBackground->SetActive(reserved);
        bannerBackgroundShown_ = reserved;
    }
}

}  // namespace Qel
