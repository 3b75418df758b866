/*
 * Simulates an ad service on a clock that moves only when Poll is called. Load marks a unit
 * Loading, Poll runs the delays and queues the result, and sending that result makes the unit
 * Ready or Idle again. ShowAd takes a Ready unit to Showing, and the placeholder's close report
 * returns it to Idle, so each show needs a fresh load. Most events pass through Later into
 * notices_, and Poll sends them when due, but only after initialisation.
 */
#include "engine/services/AdMediation.h"

#include <algorithm>

#include "engine/config/Settings.h"
#include "engine/core/Log.h"
#include "engine/services/AdPlaceholder.h"
#include "engine/services/BannerPlaceholder.h"

namespace Engine {

namespace {
constexpr double kNoticeGap = 0.05;  // seconds between two notices of one show, so they span frames
}

// Compares against AdOutcomeName, so the spelling is kept in one place. The match is exact:
// "watch" is found, "Watch" gives nullopt. A new outcome has to be added to this list as well as
// to the switch below.
std::optional<AdOutcome> ParseAdOutcome(const std::string& text) {
    for (AdOutcome o : {AdOutcome::Watch, AdOutcome::Decline, AdOutcome::Unavailable, AdOutcome::Fail, AdOutcome::ClosedFirst,
                        AdOutcome::DoubleReward})
        if (text == AdOutcomeName(o)) return o;
    return std::nullopt;
}

const char* AdOutcomeName(AdOutcome outcome) {
    switch (outcome) {
        case AdOutcome::Watch: return "watch";
        case AdOutcome::Decline: return "decline";
        case AdOutcome::Unavailable: return "unavailable";
        case AdOutcome::Fail: return "fail";
        case AdOutcome::ClosedFirst: return "closedFirst";
        case AdOutcome::DoubleReward: return "doubleReward";
    }
    return "watch";
}

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return "INTER";
        case AdFormat::Rewarded: return "REWARDED";
        case AdFormat::AppOpen: return "APPOPEN";
        case AdFormat::Banner: return "BANNER";
    }
    return "INTER";
}

AdMediation& AdMediation::Get() {
    static AdMediation service;
    return service;
}

void AdMediation::Reset() {
    // Events keep their type but lose every listener.
    for (auto* e : {&onInterstitialHidden, &onInterstitialLoaded, &onInterstitialDisplayed, &onInterstitialClicked,
                    &onInterstitialRevenuePaid, &onRewardedLoaded, &onRewardedDisplayed, &onRewardedHidden, &onRewardedClicked,
                    &onRewardedRevenuePaid, &onRewardedReceivedReward, &onBannerLoaded, &onBannerClicked, &onBannerRevenuePaid,
                    &onAppOpenLoaded})
        e->RemoveAllListeners();
    for (auto* e : {&onInterstitialLoadFailed, &onRewardedLoadFailed, &onBannerLoadFailed, &onAppOpenLoadFailed}) e->RemoveAllListeners();
    onSdkInitialized.RemoveAllListeners();
    // Both placeholders go before units_ and notices_ are cleared, so anything their closing
    // queued would be dropped with the rest.
    if (auto* p = placeholder_.get()) p->Dismiss();
    placeholder_ = {};
    if (auto* b = banner_.get()) b->Close();
    banner_ = {};
    // These values repeat the member initialisers in the header; the two sets have to change
    // together.
    initDelay_ = 2.0;
    outcome_ = AdOutcome::Watch;
    loadDelay_ = 1.0;
    adDuration_ = 3.0;
    now_ = 0;
    sdkKey_.clear();
    configuration_ = {};
    startedAt_ = -1;
    initialized_ = false;
    verbose_ = false;
    hasUserConsent_ = true;
    extra_.clear();
    units_.clear();
    notices_.clear();
    calls_.clear();
}

void AdMediation::ApplySettings(const Settings& settings) {
    std::string outcome = settings.Get("adOutcome", "watch");
    if (auto o = ParseAdOutcome(outcome)) outcome_ = *o;
    else Log::Warning("The setting adOutcome \"" + outcome + "\" is not one of watch, decline, unavailable, fail, closedFirst, doubleReward; ads are watched.");
    auto seconds = [&](const char* name, double fallback) {
        std::string text = settings.Get(name);
        // A missing or empty setting keeps the current value without a warning.
        if (text.empty()) return fallback;
        char* end = nullptr;
        double v = std::strtod(text.c_str(), &end);
        // Rejects text with no number, text with something after it ("1.5s" stops at the s),
        // negative values and more than an hour. Written as !(v >= 0) so that NaN, which fails
        // every ordered comparison, is refused too.
        if (end == text.c_str() || *end != '\0' || !(v >= 0) || v > 3600) {
            Log::Warning(std::string("The setting ") + name + " \"" + text + "\" is not a number of seconds; it stays " + std::to_string(fallback) + ".");
            return fallback;
        }
        return v;
    };
    loadDelay_ = seconds("adLoadDelay", loadDelay_);
    adDuration_ = seconds("adDuration", adDuration_);
}

// The due time counts from the last poll, not from the moment of the call. A zero delay queued by
// a listener that Poll is running waits for the next poll, while one queued by Poll's own load
// loop goes out in the same poll.
void AdMediation::Later(double delay, std::function<void()> send) { notices_.push_back({now_ + delay, std::move(send)}); }

void AdMediation::ShowConsentFlow(std::function<void(const ErrorInfo*)> done) {
    calls_.push_back("ShowConsentFlow");
    auto answer = [done = std::move(done)] {
        // The error lives only for the length of the callback; a receiver that wants to keep it
        // must copy it.
        ErrorInfo error{kConsentFormUnavailable, "The consent form is not available on this platform."};
        if (done) done(&error);
    };
    // Poll sends no notices until the service is initialised, so a queued answer could wait
    // forever when there is no key. Hence the direct call in that case.
    if (initialized_) Later(0, std::move(answer));
    else answer();
}

const char* AdMediation::ConsentErrorName(int code) {
    return code == kConsentFormUnavailable ? "FormUnavailable" : "Unspecified";
}

void AdMediation::Poll(double now) {
    now_ = now;
    // The service starts once it has its key; the delay counts from the first poll after that.
    if (!initialized_ && !sdkKey_.empty()) {
        if (startedAt_ < 0) startedAt_ = now;
        // The small tolerance absorbs rounding in the clock. With the key seen first at 10.0 and a
        // delay of 2.0, the first poll at 12.0 or later initialises; a negative delay never
        // passes.
        if (initDelay_ >= 0 && now - startedAt_ + 1e-9 >= initDelay_) {
            // Set before the event, so listeners already see an initialised service. Loads they
            // request are picked up by the loop below in this same poll.
            initialized_ = true;
            calls_.push_back("Initialized");
            onSdkInitialized.Invoke(configuration_);
        }
    }
    if (!initialized_) return;
    // The load delay counts from the poll that starts the load, not from the request. A load asked
    // for at 5.0 with a wait of 2 and loadDelay_ 1 starts at the first poll from 7.0 on; if that
    // comes at 7.1, it ends at 8.1 or later. Results are only queued here, so no listener can
    // change units_ during the iteration.
    for (auto& [id, unit] : units_) {
        if (unit.state != UnitState::Loading) continue;
        if (!unit.loadStarted && now + 1e-9 >= unit.loadStartsAt) {
            unit.loadStarted = true;
            unit.loadEndsAt = now + loadDelay_;
        }
        if (unit.loadStarted && now + 1e-9 >= unit.loadEndsAt) {
            std::string unitId = id;  // the handlers may add units
            // The outcome is read when the load ends, so a change made while the unit was loading
            // still counts.
            if (outcome_ == AdOutcome::Unavailable) Later(0, [this, unitId] { if (auto it = units_.find(unitId); it != units_.end()) SendLoadFailed(unitId, it->second); });
            else Later(0, [this, unitId] { if (auto it = units_.find(unitId); it != units_.end()) SendLoaded(unitId, it->second); });
            unit.state = UnitState::Idle;  // settled by the notice
            unit.loadStarted = false;
            unit.loadEndsAt = -1;
        }
    }
    // Notices that are due, in the order they were scheduled; handlers may schedule more for later polls.
    std::vector<Notice> due;
    std::vector<Notice> rest;
    for (auto& n : notices_) (n.at <= now + 1e-9 ? due : rest).push_back(std::move(n));
    // Stored before anything is sent, so that notices added by listeners join the new queue and
    // leave the list being walked alone.
    notices_ = std::move(rest);
    // A slow frame can make several notices due at once. Sorting by time keeps a notice for 30.00
    // ahead of one for 30.05, and the stable sort keeps equal times in queue order.
    std::stable_sort(due.begin(), due.end(), [](const Notice& a, const Notice& b) { return a.at < b.at; });
    for (auto& n : due) n.send();
    // Comes after the notices because a banner becomes Ready only when its loaded notice is sent;
    // this way its band opens in the same poll.
    SyncBanner();
}

// A banner shows once it is both loaded and asked to show; hiding it or losing its fill takes it away.
void AdMediation::SyncBanner() {
    // Points at a map key, which stays put as long as the entry is not erased. If several banners
    // qualify, the last in id order wins.
    const std::string* shown = nullptr;
    for (const auto& [id, unit] : units_)
        if (unit.format == AdFormat::Banner && unit.bannerVisible && unit.state == UnitState::Ready) shown = &id;
    BannerPlaceholder* band = banner_.get();
    // A band for another unit is closed first, then replaced below, so two never overlap.
    if (band && (!shown || band->adUnitId() != *shown)) {
        band->Close();
        banner_ = {};
        band = nullptr;
    }
    if (!band && shown) banner_ = BannerPlaceholder::Open(*shown);
}

AdMediation::AdInfo AdMediation::InfoFor(const std::string& adUnitId, const Unit& unit) const {
    // A snapshot: queued notices hold their own copy, so a later placement does not alter them.
    AdInfo info;
    info.adUnitId = adUnitId;
    info.placement = unit.placement;
    info.format = AdFormatName(unit.format);
    info.revenue = RevenueOf(unit.format);
    return info;
}

double AdMediation::RevenueOf(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial: return 0.0125;
        case AdFormat::Rewarded: return 0.021;
        case AdFormat::AppOpen: return 0.0094;
        case AdFormat::Banner: return 0.0008;
    }
    return 0;
}

void AdMediation::SendLoaded(const std::string& adUnitId, Unit& unit) {
    // Ready before the event, so a listener may show the ad straight from its loaded callback.
    unit.state = UnitState::Ready;
    AdInfo info = InfoFor(adUnitId, unit);
    switch (unit.format) {
        case AdFormat::Interstitial: onInterstitialLoaded.Invoke(adUnitId, info); break;
        case AdFormat::Rewarded: onRewardedLoaded.Invoke(adUnitId, info); break;
        case AdFormat::AppOpen: onAppOpenLoaded.Invoke(adUnitId, info); break;
        case AdFormat::Banner:
            onBannerLoaded.Invoke(adUnitId, info);
            // Covers a banner that was asked to show before it loaded. ShowBanner covers the
            // opposite order, so either way one revenue notice is queued.
            if (unit.bannerVisible) Later(kNoticeGap, [this, adUnitId, info] { onBannerRevenuePaid.Invoke(adUnitId, info); });
            break;
    }
}

void AdMediation::SendLoadFailed(const std::string& adUnitId, Unit& unit) {
    // Idle before the event, so a listener can call Load at once to retry; Load ignores a unit in
    // any other state.
    unit.state = UnitState::Idle;
    ErrorInfo error{204, "No fill"};
    switch (unit.format) {
        case AdFormat::Interstitial: onInterstitialLoadFailed.Invoke(adUnitId, error); break;
        case AdFormat::Rewarded: onRewardedLoadFailed.Invoke(adUnitId, error); break;
        case AdFormat::AppOpen: onAppOpenLoadFailed.Invoke(adUnitId, error); break;
        case AdFormat::Banner: onBannerLoadFailed.Invoke(adUnitId, error); break;
    }
}

void AdMediation::SetHasUserConsent(bool consent) {
    hasUserConsent_ = consent;
    calls_.push_back(std::string("SetHasUserConsent ") + (consent ? "true" : "false"));
}

void AdMediation::SetExtraParameter(const std::string& key, const std::string& value) {
    extra_[key] = value;
    // Only the key is recorded in the call list, not its value.
    calls_.push_back("SetExtraParameter " + key);
}

void AdMediation::SetLocalExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value) {
    // Creates the unit when the id is new, so extras may be set before the first load. Load later
    // sets the format and leaves them in place.
    units_[adUnitId].localExtra[key] = value;
    calls_.push_back("SetLocalExtraParameter " + adUnitId + " " + key);
}

std::map<std::string, std::string> AdMediation::localExtraParameters(const std::string& adUnitId) const {
    auto it = units_.find(adUnitId);
    return it == units_.end() ? std::map<std::string, std::string>{} : it->second.localExtra;
}

void AdMediation::SetVerboseLogging(bool on) {
    verbose_ = on;
    calls_.push_back(on ? "SetVerboseLogging on" : "SetVerboseLogging off");
}

void AdMediation::ShowMediationDebugger() { calls_.push_back("ShowMediationDebugger"); }

void AdMediation::Load(const std::string& adUnitId, AdFormat format, double after) {
    if (adUnitId.empty()) return;
    Unit& unit = units_[adUnitId];
    // A repeated load is dropped here without being recorded, so "Load" entries in the call list
    // count accepted loads only.
    if (unit.state != UnitState::Idle) return;
    unit.format = format;
    unit.state = UnitState::Loading;
    unit.loadStarted = false;
    // A negative wait counts as none. Before initialisation the load simply stays pending until
    // Poll gets to it.
    unit.loadStartsAt = now_ + std::max(0.0, after);
    calls_.push_back("Load " + adUnitId);
}

bool AdMediation::IsReady(const std::string& adUnitId) const {
    // Uses find rather than the index operator, so asking about an unknown id does not create a
    // unit.
    auto it = units_.find(adUnitId);
    return initialized_ && it != units_.end() && it->second.state == UnitState::Ready;
}

bool AdMediation::IsShowing() const {
    for (auto& [id, unit] : units_)
        if (unit.state == UnitState::Showing) return true;
    return false;
}

bool AdMediation::ShowAd(const std::string& adUnitId, const std::string& placement) {
    // Recorded before the checks, so refused shows appear in the list too.
    calls_.push_back("Show " + adUnitId);
    auto it = units_.find(adUnitId);
    // One full-screen ad at a time: a ready unit is refused while another is showing, and stays
    // ready.
    if (!IsReady(adUnitId) || IsShowing()) return false;
    Unit& unit = it->second;
    unit.placement = placement;
    // No event is sent for this failure; the caller learns of it from the return value alone.
    if (outcome_ == AdOutcome::Fail) {
        unit.state = UnitState::Idle;  // the loaded ad is spent by the failed attempt
        Log::Info("Ad stand-in: the show of " + adUnitId + " failed (adOutcome fail).");
        return false;
    }
    unit.state = UnitState::Showing;
    AdInfo info = InfoFor(adUnitId, unit);
    AdFormat format = unit.format;
    placeholder_ = AdPlaceholder::Open(adUnitId, adDuration_, outcome_ == AdOutcome::Decline);
    // With the last poll at 10.00, displayed is due at 10.00 and revenue at 10.05, each sent by
    // the first later poll that reaches its time.
    Later(0, [this, adUnitId, info, format] {
        switch (format) {
            case AdFormat::Rewarded: onRewardedDisplayed.Invoke(adUnitId, info); break;
            case AdFormat::Interstitial:
            case AdFormat::AppOpen: onInterstitialDisplayed.Invoke(adUnitId, info); break;
            case AdFormat::Banner: break;
        }
    });
    Later(kNoticeGap, [this, adUnitId, info, format] {
        if (format == AdFormat::Rewarded) onRewardedRevenuePaid.Invoke(adUnitId, info);
        else onInterstitialRevenuePaid.Invoke(adUnitId, info);
    });
    return true;
}

void AdMediation::OnPlaceholderClosed(const std::string& adUnitId, bool watchedToEnd) {
    placeholder_ = {};
    auto it = units_.find(adUnitId);
    // Ignores a report for an unknown unit or one that is not showing, so a second close cannot
    // reward twice.
    if (it == units_.end() || it->second.state != UnitState::Showing) return;
    Unit& unit = it->second;
    unit.state = UnitState::Idle;  // a shown ad is spent; the next needs a load
    AdInfo info = InfoFor(adUnitId, unit);
    if (unit.format != AdFormat::Rewarded || !watchedToEnd) {
        Later(0, [this, adUnitId] { SendHidden(adUnitId); });
        return;
    }
    auto reward = [this, adUnitId, info] { onRewardedReceivedReward.Invoke(adUnitId, info); };
    auto hidden = [this, adUnitId] { SendHidden(adUnitId); };
    // For a close at 30.00, the default sends the reward at 30.00 and hidden at 30.05. ClosedFirst
    // swaps the two. DoubleReward sends rewards at 30.00 and 30.05 and hidden at 30.10. The unit
    // is already Idle by then, so a listener can load the next ad.
    switch (outcome_) {
        case AdOutcome::ClosedFirst:
            Later(0, hidden);
            Later(kNoticeGap, reward);
            break;
        case AdOutcome::DoubleReward:
            Later(0, reward);
            Later(kNoticeGap, reward);
            Later(2 * kNoticeGap, hidden);
            break;
        default:
            Later(0, reward);
            Later(kNoticeGap, hidden);
            break;
    }
}

void AdMediation::SendHidden(const std::string& adUnitId) {
    auto it = units_.find(adUnitId);
    if (it == units_.end()) return;
    AdInfo info = InfoFor(adUnitId, it->second);
    if (it->second.format == AdFormat::Rewarded) onRewardedHidden.Invoke(adUnitId, info);
    else onInterstitialHidden.Invoke(adUnitId, info);
}

// Clicks do not go through Later: listeners run before this returns. The unit's state stays as it
// is.
void AdMediation::OnPlaceholderClicked(const std::string& adUnitId) {
    auto it = units_.find(adUnitId);
    if (it == units_.end()) return;
    AdInfo info = InfoFor(adUnitId, it->second);
    calls_.push_back("Click " + adUnitId);
    if (it->second.format == AdFormat::Rewarded) onRewardedClicked.Invoke(adUnitId, info);
    else if (it->second.format == AdFormat::Banner) onBannerClicked.Invoke(adUnitId, info);
    else onInterstitialClicked.Invoke(adUnitId, info);
}

void AdMediation::CreateBanner(const std::string& adUnitId) {
    calls_.push_back("CreateBanner " + adUnitId);
    // An idle unit therefore leaves two entries in the call list, "CreateBanner" and "Load".
    Load(adUnitId, AdFormat::Banner, 0);
}

void AdMediation::ShowBanner(const std::string& adUnitId) {
    calls_.push_back("ShowBanner " + adUnitId);
    // May come before CreateBanner: the wish to show is remembered on the new unit, but no load is
    // started here.
    Unit& unit = units_[adUnitId];
    unit.format = AdFormat::Banner;
    bool wasVisible = unit.bannerVisible;
    unit.bannerVisible = true;
    // Only a change from hidden to shown earns revenue, so repeated calls for a visible banner add
    // nothing.
    if (!wasVisible && unit.state == UnitState::Ready) {
        AdInfo info = InfoFor(adUnitId, unit);
        Later(kNoticeGap, [this, adUnitId, info] { onBannerRevenuePaid.Invoke(adUnitId, info); });
    }
}

void AdMediation::HideBanner(const std::string& adUnitId) {
    calls_.push_back("HideBanner " + adUnitId);
    // The unit keeps its loaded state, so showing it again needs no new load. The band itself goes
    // away at the next SyncBanner.
    if (auto it = units_.find(adUnitId); it != units_.end()) it->second.bannerVisible = false;
}

bool AdMediation::IsBannerVisible(const std::string& adUnitId) const {
    auto it = units_.find(adUnitId);
    // Tells whether the banner was asked to show, which is also true while it is still loading and
    // no band is drawn.
    return it != units_.end() && it->second.bannerVisible;
}

}  // namespace Engine
