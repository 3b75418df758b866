/*
 * Loads the ads once mediation is up, shows them on request and turns the network's notices into
 * callbacks. Interstitials pass a pacing gate whose counter and clock live on the host component.
 * A rewarded request is a single record, matched by id from grant to close to answer, and an
 * app-open request is a coroutine with a sequence number. The full-screen paths share the host's
 * watching flag, which also tells the app-open coroutine that its ad came up. Stored callbacks are
 * moved out and cleared before they run, so a repeated notice finds nothing to call.
 */
#include "monetisation/ads/QelAds.h"

#include <cstdio>

#include "engine/config/Settings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/OutsideServices.h"
#include "engine/services/PublisherAds.h"
#include "foundation/host/QelController.h"
#include "foundation/host/UtcClock.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"
#include "monetisation/ads/AdMessages.h"
#include "monetisation/ads/AdPlacementRules.h"
#include "monetisation/analytics/AdjustExtension.h"
#include "monetisation/analytics/BrovikCustomGameEvent.h"
#include "monetisation/analytics/DDNAExtension.h"
#include "monetisation/analytics/Tracker.h"
#include "monetisation/portals/FennicAdsController.h"

namespace Qel {

using Engine::AdMediation;
using Engine::PublisherAds;
using Dorvel::UtcClock;

namespace {

// A weak reference does not keep the controller alive and gives null once it is gone.
Engine::WeakRef<QelAds>& instanceRef() {
    static Engine::WeakRef<QelAds> ref;
    return ref;
}

double unscaledNow() { return Engine::Time::unscaledTime(); }

// The video and interstitial counts that have their own attribution milestone.
bool isMilestoneCount(std::int64_t n) {
    // A count between the steps, such as 25, gives false, and so does anything above 50.
    for (int m : {1, 5, 10, 15, 20, 30, 40, 50})
        if (n == m) return true;
    return false;
}

}  // namespace

QelAds* QelAds::Instance() { return instanceRef().get(); }

void QelAds::Awake() {
    // The first live controller keeps the place; a second one does not replace it.
    if (!instanceRef().get()) instanceRef() = this;
}

void QelAds::OnDestroy() {
    // Only the registered controller clears the reference, so destroying a second one leaves the
    // first in place.
    if (instanceRef().get() == this) instanceRef() = {};
}

void QelAds::Describe(Engine::TypeBuilder& t) {
    t.Field("bannerSimulation", &QelAds::bannerSimulation).Field("showOtherInterstitial", &QelAds::showOtherInterstitial);
}

// Looked up on each call and may be null; callers then read the flags as false, skip their writes
// and turn interstitials down.
QelController* QelAds::host() const { return GetComponent<QelController>(); }

void QelAds::Verbose(const std::string& line) const {
    if (auto* h = host()) h->VerboseLog(line);
}

std::string QelAds::Unit(const char* setting) const { return Engine::Settings::Active().Get(setting); }

std::string QelAds::CurrentLevelId() const {
    std::int64_t level = Dorvel::SecurePrefs::IsInitialized() ? Dorvel::SecurePrefs::GetLong("legacy_level") : 0;
    // A missing or non-positive level counts as level 1.
    if (level <= 0) level = 1;
    char digits[32];
    // The level is padded to at least three digits after the fixed "10": level 7 gives "10007" and
    // level 1234 gives "101234".
    std::snprintf(digits, sizeof digits, "10%03lld", static_cast<long long>(level));
    return digits;
}

// --- State -----------------------------------------------------------------------------------

bool QelAds::IsRewardedAdAvailable() const { return PublisherAds::Get().IsRewardedVideoReady(); }
bool QelAds::IsInterstitialAdAvailable() const { return PublisherAds::Get().IsInterstitialReady(); }
bool QelAds::IsInterOpenAdAvailable() const {
    // Readiness is asked for only after mediation is initialized; until then the answer is false.
    return AdMediation::Get().IsInitialized() && AdMediation::Get().IsAppOpenAdReady(Unit("maxAppOpenUnitId"));
}
bool QelAds::IsWatchingAd() const {
    auto* h = host();
    return h && h->IsWatchingAd;
}
bool QelAds::IsAllowedToPreloadAds() const {
    auto* h = host();
    return h && h->IsAllowedToPreloadAds;
}

bool QelAds::IsInAdGracePeriod() const {
    auto* h = host();
    // Without a host the whole clock value counts as elapsed, so only the start-up rule can hold.
    std::int64_t since = UtcClock::NowTicks() - (h ? h->lastWatchingAd : 0);
    // The first two seconds of the run count as grace too, which keeps OnResume from asking for an
    // app-open ad during start-up.
    return since < kGracePeriodTicks || unscaledNow() < 2.0;
}

void QelAds::SetWatching(bool watching) {
    if (auto* h = host()) h->IsWatchingAd = watching;
}

void QelAds::StampAdEnded() {
    if (auto* h = host()) h->lastWatchingAd = UtcClock::NowTicks();
}

// --- Set-up and refresh ------------------------------------------------------------------------

void QelAds::SubscribeMediationCallbacks() {
    // The unit ids are handed over before the listeners are added.
    PublisherAds::Get().Configure(Unit("maxInterstitialUnitId"), Unit("maxRewardedUnitId"), Unit("maxBannerUnitId"));
    auto& m = AdMediation::Get();
    // Binds one event to a member handler, with this controller as the listener's owner, and notes
    // the label in subscriptions_. The error helper below does the same for events that carry an
    // ErrorInfo.
    auto ad = [this](AdMediation::AdEvent& e, const char* what, void (QelAds::*handler)(const std::string&, const AdMediation::AdInfo&)) {
        e.AddListener(this, [this, handler](const std::string& u, const AdMediation::AdInfo& i) { (this->*handler)(u, i); });
        subscriptions_.push_back(what);
    };
    auto error = [this](AdMediation::ErrorEvent& e, const char* what,
                        void (QelAds::*handler)(const std::string&, const AdMediation::ErrorInfo&)) {
        e.AddListener(this, [this, handler](const std::string& u, const AdMediation::ErrorInfo& i) { (this->*handler)(u, i); });
        subscriptions_.push_back(what);
    };
    ad(m.onInterstitialHidden, "interstitial hidden", &QelAds::OnInterstitialHidden);
    ad(m.onInterstitialLoaded, "interstitial loaded", &QelAds::OnInterstitialLoaded);
    ad(m.onInterstitialDisplayed, "interstitial displayed", &QelAds::OnInterstitialDisplayed);
    error(m.onInterstitialLoadFailed, "interstitial load failed", &QelAds::OnInterstitialLoadFailed);
    ad(m.onInterstitialClicked, "interstitial clicked", &QelAds::OnInterstitialClicked);
    // The revenue events of interstitials, rewarded videos and banners all lead to the same
    // handler.
    ad(m.onInterstitialRevenuePaid, "interstitial revenue paid", &QelAds::OnRevenuePaid);
    error(m.onRewardedLoadFailed, "rewarded load failed", &QelAds::OnRewardedLoadFailed);
    ad(m.onRewardedLoaded, "rewarded loaded", &QelAds::OnRewardedLoaded);
    ad(m.onRewardedDisplayed, "rewarded displayed", &QelAds::OnRewardedDisplayed);
    ad(m.onRewardedClicked, "rewarded clicked", &QelAds::OnRewardedClicked);
    ad(m.onRewardedRevenuePaid, "rewarded revenue paid", &QelAds::OnRevenuePaid);
    ad(m.onBannerLoaded, "banner loaded", &QelAds::OnBannerLoaded);
    error(m.onBannerLoadFailed, "banner load failed", &QelAds::OnBannerLoadFailed);
    ad(m.onBannerClicked, "banner clicked", &QelAds::OnBannerClicked);
    ad(m.onBannerRevenuePaid, "banner revenue paid", &QelAds::OnRevenuePaid);
}

void QelAds::OnMediationInitialized(const AdMediation::Configuration&) {
    // A repeated initialization notice must not add the listeners twice, or one ad would be
    // handled twice.
    if (!appOpenHandlersSubscribed_) {
        appOpenHandlersSubscribed_ = true;
        auto& m = AdMediation::Get();
        // The app-open display and close are taken from the interstitial events, which also carry
        // other units; the handlers therefore compare the unit id first.
        m.onInterstitialDisplayed.AddListener(this, [this](const std::string& u, const AdMediation::AdInfo& i) { OnAppOpenDisplayed(u, i); });
        m.onInterstitialHidden.AddListener(this, [this](const std::string& u, const AdMediation::AdInfo& i) { OnAppOpenHidden(u, i); });
        m.onAppOpenLoadFailed.AddListener(this, [this](const std::string& u, const AdMediation::ErrorInfo& e) { OnAppOpenLoadFailed(u, e); });
    }
    // The controller is passed as a parameter and not captured: the coroutine keeps its parameters
    // across the wait, while captures would vanish with the temporary lambda.
    StartCoroutine([](QelAds* self) -> Engine::Task {
        co_await Engine::Wait::ForRealTime(1.0f);
        self->RefreshAllAds();
    }(this));
}

void QelAds::RefreshAllAds() {
    // Nothing is marked as done here, so a call that comes too early leaves the first load to a
    // later one.
    if (!AdMediation::Get().IsInitialized() || !IsAllowedToPreloadAds()) return;
    if (hasLoadAmazonAds_) {
        // Later refreshes (each level start) only bring a visible banner back.
        if (isBannerAdCreated_ && isBannerAdVisible_) PublisherAds::Get().ShowBanner();
        return;
    }
    Verbose("Refreshing ads...");
    LoadRewardedAd();
    LoadInterstitialAd();
    // The app-open unit is loaded here once and again after every app-open ad closes.
    AdMediation::Get().LoadAppOpenAd(Unit("maxAppOpenUnitId"));
    if (!isBannerAdCreated_ && !Unit("maxBannerUnitId").empty()) {
        // Marks the banner as created, so it is not made a second time.
        isBannerAdCreated_ = true;
        AdMediation::Get().CreateBanner(Unit("maxBannerUnitId"));
    }
    if (isBannerAdCreated_ && isBannerAdVisible_) PublisherAds::Get().ShowBanner();
    if (!PublisherAds::Get().IsInterstitialReady())
        Verbose("Interstitial not ready yet from RefreshAllAds() - AdService will auto-load");
    // Must come last: LoadRewardedAd and LoadInterstitialAd return at once when this is set, so
    // setting it earlier would skip the first loads.
    hasLoadAmazonAds_ = true;
}

void QelAds::LoadInterstitialAd(bool) {
    // Bids are requested only until the first refresh has finished. The unnamed argument has no
    // effect.
    if (hasLoadAmazonAds_) return;
    RequestBid(false);
}

void QelAds::LoadRewardedAd(bool) {
    if (hasLoadAmazonAds_) return;
    RequestBid(true);
}

void QelAds::RequestBid(bool rewarded) {
    std::string slot = Unit(rewarded ? "amazonRewardedSlotId" : "amazonInterstitialSlotId");
    std::string unit = Unit(rewarded ? "maxRewardedUnitId" : "maxInterstitialUnitId");
    Verbose(rewarded ? "Requesting rewarded video bid (320x480)" : "Requesting interstitial bid");
    Engine::WeakRef<QelAds> self(this);
    // The unit and the kind are captured by value because the answer may come after this method
    // has returned.
    Engine::BiddingNetwork::Get().RequestBid(slot, rewarded ? "video 320x480" : "interstitial", [self, unit, rewarded](bool ok, const std::string& text) {
        auto& m = AdMediation::Get();
        // The bid result is attached to the unit before the load, so that the load can use it. A
        // failed bid is passed on as an error text and the ad is loaded all the same.
        m.SetLocalExtraParameter(unit, ok ? "amazon_ad_response" : "amazon_ad_error", text);
        if (rewarded) m.LoadRewardedAd(unit);
        else m.LoadInterstitial(unit);
        (void)self;
    });
}

void QelAds::StartMediationDebugger(float delaySeconds) {
    StartCoroutine([](QelAds* self, float delay) -> Engine::Task {
        co_await Engine::Wait::ForRealTime(delay);
        // Set before the debugger opens, so that the next resume does not show an app-open ad.
        AdPlacementRules::Instance().SetSuppressInterOpenAd(true);
        self->ShowMediationDebugger();
    }(this, delaySeconds));
}

void QelAds::ShowMediationDebugger() { AdMediation::Get().ShowMediationDebugger(); }

// --- Interstitials ----------------------------------------------------------------------------

void QelAds::ShowInterstitialAd() { ShowInterstitialAd([] {}, {}, "", "", "", std::nullopt); }

void QelAds::ShowInterstitialAd(std::function<void()> callback, InterstitialAdTracking adTracking, std::string source,
                                std::string MAXPlacement, std::string BAPlacement, std::optional<AdParameters> additionalParameters) {
    // Runs before the checks, so requests that are then refused reach it as well.
    FennicAdsController::BeginAdBreak({}, {});
    // Runs the callback for requests that show nothing; after a shown ad OnInterstitialClosed runs
    // it instead. It refers to the local callback, so that must be filled when this is called.
    auto done = [&callback] {
        if (callback) callback();
    };
    std::string unit = Unit("maxInterstitialUnitId");
    QelController* h = host();
    if (unit.empty() || !h) {
        done();
        return;
    }
    auto repeat = Dorvel::RemoteVars::Get<std::int32_t>("ads", "interstitial_repeat");
    auto delay = Dorvel::RemoteVars::Get<float>("ads", "interstitial_delay");
    if (interstitialMethod == InterstitialMethod::Timer) {
        // -1 means the clock has not started: the first request starts it and goes on without
        // waiting. After that, with a delay of 60 and a clock at 100, a request at 150 is refused
        // and one at 160 passes if an ad is ready.
        if (h->interstitialAdLastShown == -1) {
            h->interstitialAdLastShown = static_cast<float>(unscaledNow());
        } else if (unscaledNow() - h->interstitialAdLastShown >= delay && IsInterstitialAdAvailable()) {
            h->interstitialAdLastShown = static_cast<float>(unscaledNow());
        } else {
            done();
            return;
        }
    } else if (interstitialMethod == InterstitialMethod::Counter) {
        // -1 lets the first request through. From 0 with a repeat of 3, the next two requests are
        // refused and the third passes. If no ad is ready then, the counter stays high and the
        // following request tries again.
        if (h->interstitialAdCounter != -1) {
            ++h->interstitialAdCounter;
            if (h->interstitialAdCounter < repeat || !IsInterstitialAdAvailable()) {
                done();
                return;
            }
        }
        h->interstitialAdCounter = 0;
    } else {
        done();
        return;
    }
    interstitialAdTracking_ = std::move(adTracking);
    SetWatching(true);
    // Checked again because the first request of either method gets here without a readiness test.
    if (IsInterstitialAdAvailable()) {
        // Stored before the show call, because OnInterstitialClosed takes the callback from here.
        interstitialAdCallback_ = std::move(callback);
        interstitialAdSource_ = std::move(source);
        interstitialAdMAXPlacement_ = std::move(MAXPlacement);
        interstitialAdBAPlacement_ = std::move(BAPlacement);
        interstitialAdParameters_ = std::move(additionalParameters);
        h->interstitialAdCounter = 0;
        h->interstitialAdLastShown = static_cast<float>(unscaledNow());
        Engine::WeakRef<QelAds> self(this);
        // The close notice may come after the controller is gone; the weak reference then turns it
        // into nothing.
        bool shown = PublisherAds::Get().TryShowInterstitial(unit, [self] {
            if (auto* a = self.get()) a->OnInterstitialClosed();
        }, interstitialAdParameters_.value_or(AdParameters{}));
        if (shown) return;
        // The show was refused, so the callback is moved back to the local variable that done()
        // reads.
        callback = std::move(interstitialAdCallback_);
        interstitialAdCallback_ = nullptr;
    }
    SetWatching(false);
    done();
}

void QelAds::OnInterstitialClosed() {
    // The flag, the end stamp and the pacing are settled before the callback runs, so code in it
    // sees the ad as over and the pacing restarted from the close.
    SetWatching(false);
    StampAdEnded();
    if (auto* h = host()) {
        h->interstitialAdCounter = 0;
        h->interstitialAdLastShown = static_cast<float>(unscaledNow());
    }
    if (auto callback = std::move(interstitialAdCallback_)) {
        interstitialAdCallback_ = nullptr;
        callback();
    }
}

// --- Rewarded videos --------------------------------------------------------------------------

void QelAds::ShowRewardedAd() {
    ShowRewardedAd([]() -> std::optional<AdProduct> {
        Engine::Log::Info("Rewarded ads success");
        return std::nullopt;
    }, {}, "test", "test", "test", std::nullopt, std::nullopt);
}

void QelAds::ShowRewardedAd(RewardCallback callback, RewardedAdTracking trackingInfo, std::string source, std::string MAXPlacement,
                            std::string BAPlacement, std::optional<AdParameters> additionalParameters,
                            std::optional<AdProduct> spentProduct, RewardedAnswer answer) {
    FennicAdsController::BeginAdBreakRewarded({}, {});
    if (!IsRewardedAdAvailable()) {
        // The player is told only when no video is ready; the later refusals just answer false.
        AdMessages::ShowRewardedUnavailable();
        if (answer) answer(false);
        return;
    }
    if (rewarded_) {
        // One video at a time: the request in progress keeps its record, this one is answered at once.
        Engine::Log::Warning("A rewarded video was asked for while another one is in progress; the new request is turned down.");
        if (answer) answer(false);
        return;
    }
    RewardedRequest request;
    // The id ties the network's notices to this request, so a late notice from an earlier video
    // cannot touch a newer record.
    request.id = nextRequestId_++;
    request.callback = std::move(callback);
    request.answer = std::move(answer);
    request.tracking = std::move(trackingInfo);
    request.source = std::move(source);
    request.MAXPlacement = std::move(MAXPlacement);
    request.BAPlacement = std::move(BAPlacement);
    request.parameters = std::move(additionalParameters);
    request.spentProduct = std::move(spentProduct);
    std::string reward;
    // The reward text is built only when a resource is named, and the name doubles as the type: 50
    // "coins" become one item with name and type "coins" and amount 50.
    if (!request.tracking.resourceName.empty()) {
        AdProduct record;
        record.name = request.tracking.resourceName;
        record.items.push_back({request.tracking.resourceName, request.tracking.resourceName, request.tracking.resourceQuantity});
        reward = record.ToText();
    }
    // Parameters and id are copied now because the request is moved away below.
    AdParameters parameters = request.parameters.value_or(AdParameters{});
    std::uint64_t id = request.id;
    // The record is in place before the show call, so a notice that arrives during the call finds
    // it.
    rewarded_ = std::move(request);
    SetWatching(true);
    Engine::WeakRef<QelAds> self(this);
    bool shown = PublisherAds::Get().TryShowRewardedVideo(
        Unit("maxRewardedUnitId"),
        [self, id] {
            if (auto* a = self.get()) a->OnRewardedGranted(id);
        },
        [self, id] {
            if (auto* a = self.get()) a->OnRewardedClosed(id);
        },
        reward, parameters);
    if (shown) return;
    SetWatching(false);
    // The answer is taken out and the record dropped before it is called, so an answer that asks
    // for another video is not turned down as a second request.
    RewardedAnswer refused = std::move(rewarded_->answer);
    rewarded_.reset();
    if (refused) refused(false);
}

void QelAds::OnRewardedGranted(std::uint64_t requestId) {
    if (!rewarded_ || rewarded_->id != requestId || rewarded_->rewarded) return;  // a repeated notice pays nothing
    RewardedRequest& r = *rewarded_;
    // Set before the callback runs, so a second notice arriving during it is ignored.
    r.rewarded = true;
    Tracker::Log("player.watchVideo", {Tracker::PayloadBasic(), Tracker::PayloadWatchVideo(r.source)});
    AdjustExtension::TrackEvent("watchVideo");
    std::int64_t order = Tracker::GetOrder("watchVideoOrder");
    // The tenth video sends "watchVideo.10times" besides the plain event; the eleventh sends the
    // plain event only.
    if (isMilestoneCount(order)) AdjustExtension::TrackEvent("watchVideo." + std::to_string(order) + "times");
    std::optional<AdProduct> record;
    if (r.callback) {
        // Moved out of the record first, so the function stays alive even if the record is cleared
        // while it runs.
        RewardCallback callback = std::move(r.callback);
        r.callback = nullptr;
        record = callback();
    }
    if (!rewarded_ || rewarded_->id != requestId) return;  // the callback ended the run's ads
    // The record is read through rewarded_ again, because the reference taken above is valid only
    // while the same request is held.
    DDNAExtension::TrackRewardedVideoComplete(rewarded_->tracking.levelId, rewarded_->tracking.reason);
    // Only a request that names what the player gives up is also logged as a purchase.
    if (rewarded_->spentProduct) {
        Engine::PublisherAnalytics::Get().LogEvent(
            "purchase", {{"purchaseName", rewarded_->BAPlacement}, {"placement", rewarded_->BAPlacement},
                         {"spentProduct", rewarded_->spentProduct->ToText()}, {"receivedProduct", ""}, {"productId", ""},
                         {"transactionId", ""}, {"receiptStatus", "unvalidated"}, {"isTest", "false"}});
        rewarded_->spentProduct.reset();
    }
    Verbose("Rewarded ad granted, source = " + rewarded_->source + ", reward = " + (record ? record->ToText() : "null"));
    // When the close came first, the request was left waiting for this reward and ends here with
    // the answer true.
    if (rewarded_->closed) FinishRewarded(requestId);
}

void QelAds::OnRewardedClosed(std::uint64_t requestId) {
    // A repeated close must not start a second wait or move the end stamp.
    if (!rewarded_ || rewarded_->id != requestId || rewarded_->closed) return;
    rewarded_->closed = true;
    SetWatching(false);
    StampAdEnded();
    LoadRewardedAd();
    Verbose("Rewarded ad closed, source = " + rewarded_->source);
    // In the usual order the reward came before the close, so the answer can go out at once.
    if (rewarded_->rewarded) {
        FinishRewarded(requestId);
        return;
    }
    // Some networks report the reward just after the close: the request stays open a moment for it.
    StartCoroutine([](QelAds* self, std::uint64_t id) -> Engine::Task {
        // If no reward comes in this window, the answer is false. If one came, the request has
        // ended and FinishRewarded finds no matching id. Until then the record is held and new
        // video requests are turned down.
        co_await Engine::Wait::ForRealTime(static_cast<float>(kLateRewardWindow));
        self->FinishRewarded(id);
    }(this, requestId));
}

void QelAds::FinishRewarded(std::uint64_t requestId) {
    if (!rewarded_ || rewarded_->id != requestId) return;
    bool paid = rewarded_->rewarded;
    // The answer is taken out and the record cleared before the call, so the caller may ask for
    // the next video from inside its answer.
    RewardedAnswer answer = std::move(rewarded_->answer);
    rewarded_.reset();
    if (answer) answer(paid);
}

// --- App-open ads -----------------------------------------------------------------------------

void QelAds::ShowInterOpenAd(float delay, std::function<void()> onPreload, std::function<void()> onShow,
                             std::function<void()> onFailure, std::function<void()> onClose) {
    // These replace the callbacks of an earlier request that is still waiting, and those are then
    // not called.
    interOpenShowCallback_ = std::move(onShow);
    interOpenCloseCallback_ = std::move(onClose);
    interOpenFailureCallback_ = std::move(onFailure);
    if (onPreload) onPreload();
    // Starts the grace period before any ad is up, so a resume during it does not ask for another
    // app-open ad.
    StampAdEnded();
    // The sequence shows the app-open unit only: an interstitial here would bypass the pacing.
    StartCoroutine(InterOpenSequence(delay, ++interOpenSequence_));
}

Engine::Task QelAds::InterOpenSequence(float delay, std::uint64_t sequence) {
    // Drops the show and close callbacks before reporting the failure, so an ad that appears late
    // does not run them.
    auto fail = [this](const char* why) {
        Verbose(why);
        interOpenShowCallback_ = nullptr;
        interOpenCloseCallback_ = nullptr;
        if (auto failure = std::move(interOpenFailureCallback_)) {
            interOpenFailureCallback_ = nullptr;
            failure();
        }
    };
    double start = Engine::Time::time();
    // Waits for both the delay and a ready ad. With a delay of 2 the ad shows after 2 seconds at
    // the earliest; a wait that reaches 4 seconds fails, even if the ad became ready in the last
    // half-second step.
    while (Engine::Time::time() - start < delay || !IsInterOpenAdAvailable()) {
        co_await Engine::Wait::For(0.5f);
        // A newer request owns the callbacks now, so the old sequence leaves without calling or
        // clearing them.
        if (sequence != interOpenSequence_) co_return;
        if (Engine::Time::time() - start >= delay + 2.0) {
            fail("InterOpen ad timed out while waiting for the ad to be ready");
            co_return;
        }
    }
    Verbose("Showing InterOpen ad");
    AdMediation::Get().ShowAd(Unit("maxAppOpenUnitId"), "app_open");
    start = Engine::Time::time();
    while (true) {
        co_await Engine::Wait::ForEndOfFrame();
        if (sequence != interOpenSequence_) co_return;
        // OnAppOpenDisplayed sets this flag, and that is how the display is noticed here.
        if (IsWatchingAd()) {
            Verbose("InterOpen ad has been successfully shown");
            // The ad is up, so failure is ruled out; the close callback stays for OnAppOpenHidden.
            interOpenFailureCallback_ = nullptr;
            co_return;
        }
        if (Engine::Time::time() - start >= 2.0) {
            fail("InterOpen ad timed out after the show was asked for");
            co_return;
        }
    }
}

void QelAds::OnAppOpenDisplayed(const std::string& unit, const AdMediation::AdInfo& info) {
    // Ordinary interstitials arrive through the same event and must not run the app-open
    // callbacks.
    if (unit != Unit("maxAppOpenUnitId")) return;
    SetWatching(true);
    if (auto show = std::move(interOpenShowCallback_)) {
        interOpenShowCallback_ = nullptr;
        show();
    }
    BrovikCustomGameEvent::AppOpenShow(NetworkName(info), {});
}

void QelAds::OnAppOpenHidden(const std::string& unit, const AdMediation::AdInfo&) {
    if (unit != Unit("maxAppOpenUnitId")) return;
    // The watching flag and the end stamp are set before the close callback, which therefore runs
    // with the grace period already started.
    SetWatching(false);
    StampAdEnded();
    if (auto close = std::move(interOpenCloseCallback_)) {
        interOpenCloseCallback_ = nullptr;
        close();
    }
    // The closed ad is used up, so the next one is loaded now for a later request.
    AdMediation::Get().LoadAppOpenAd(unit);
}

void QelAds::OnAppOpenLoadFailed(const std::string& unit, const AdMediation::ErrorInfo& error) {
    Verbose("App-open ad failed to load: " + std::to_string(error.code) + " " + error.message);
    // Asks for the unit again from here, since the reload after a close cannot come when no ad was
    // loaded.
    AdMediation::Get().Load(unit, Engine::AdFormat::AppOpen, 10.0);
}

}  // namespace Qel
