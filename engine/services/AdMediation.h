#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace Engine {

class Settings;
class AdPlaceholder;
class BannerPlaceholder;

// How the stand-in's ads turn out; the setting "adOutcome" (README).
enum class AdOutcome {
    Watch,         // units load; a shown ad runs to its end: displayed, rewarded, hidden
    Decline,       // units load; the viewer closes a shown ad halfway: displayed, hidden, no reward
    Unavailable,   // every load ends unfilled ("No fill"): nothing is ever ready
    Fail,          // units load, but every show fails: the placeholder never appears
    ClosedFirst,   // as Watch, but the hidden notice comes before the rewarded one
    DoubleReward,  // as Watch, but the rewarded notice comes twice
};
std::optional<AdOutcome> ParseAdOutcome(const std::string& text);
const char* AdOutcomeName(AdOutcome outcome);

enum class AdFormat { Interstitial, Rewarded, AppOpen, Banner };
const char* AdFormatName(AdFormat format);  // "INTER", "REWARDED", "APPOPEN", "BANNER"

// Stand-in for the ad mediation service. Once it has its SDK key it starts at the next poll of the frame
// loop and reports itself initialised after a delay of real time, or never (a negative delay, or no key,
// as with no network). Ad units are addressed by unit id: a load ends after a delay with a loaded or a
// load-failed notice; a shown full-screen ad is a placeholder over the game (AdPlaceholder) that sends
// displayed, revenue, rewarded and hidden notices in the order the outcome gives. Notices are dispatched
// from Poll, on the main thread, never from inside the call that caused them. Every call is recorded.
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
        std::string format;  // AdFormatName
        double revenue = 0;  // US dollars
    };
    struct ErrorInfo {
        int code = 0;  // 204 no fill, -1009 no network, -23 display failed
        std::string message;
    };
    using AdEvent = Event<const std::string& /*adUnitId*/, const AdInfo&>;
    using ErrorEvent = Event<const std::string& /*adUnitId*/, const ErrorInfo&>;

    static AdMediation& Get();
    // Back to the state of a process that just started (tests).
    void Reset();
    // "adOutcome", "adLoadDelay" (seconds) and "adDuration" (seconds of the placeholder's countdown).
    void ApplySettings(const Settings& settings);

    // Seconds of real time from the start to the initialised notice; < 0 never reports. Default 2.
    void SetInitDelay(double seconds) { initDelay_ = seconds; }
    double initDelay() const { return initDelay_; }
    void SetSdkKey(std::string key) { sdkKey_ = std::move(key); }
    void SetConfiguration(Configuration c) { configuration_ = c; }
    void SetOutcome(AdOutcome outcome) { outcome_ = outcome; }
    AdOutcome outcome() const { return outcome_; }
    void SetLoadDelay(double seconds) { loadDelay_ = seconds; }
    double loadDelay() const { return loadDelay_; }
    void SetAdDuration(double seconds) { adDuration_ = seconds; }
    double adDuration() const { return adDuration_; }
    // Driven by the frame loop with unscaled time.
    void Poll(double now);
    bool IsInitialized() const { return initialized_; }

    void SetExtraParameter(const std::string& key, const std::string& value);
    const std::map<std::string, std::string>& extraParameters() const { return extra_; }
    void SetLocalExtraParameter(const std::string& adUnitId, const std::string& key, const std::string& value);
    std::map<std::string, std::string> localExtraParameters(const std::string& adUnitId) const;
    // The player's answer to the consent screen: without it the network serves no personalised ads.
    void SetHasUserConsent(bool consent);
    bool hasUserConsent() const { return hasUserConsent_; }
    void SetVerboseLogging(bool on);
    bool verboseLogging() const { return verbose_; }
    void ShowMediationDebugger();

    // Full-screen units. A load of a unit that is loading, ready or showing does nothing.
    void LoadInterstitial(const std::string& adUnitId) { Load(adUnitId, AdFormat::Interstitial, 0); }
    void LoadRewardedAd(const std::string& adUnitId) { Load(adUnitId, AdFormat::Rewarded, 0); }
    void LoadAppOpenAd(const std::string& adUnitId) { Load(adUnitId, AdFormat::AppOpen, 0); }
    // A load that starts `after` seconds from now (retries).
    void Load(const std::string& adUnitId, AdFormat format, double after);
    bool IsReady(const std::string& adUnitId) const;
    bool IsInterstitialReady(const std::string& adUnitId) const { return IsReady(adUnitId); }
    bool IsRewardedAdReady(const std::string& adUnitId) const { return IsReady(adUnitId); }
    bool IsAppOpenAdReady(const std::string& adUnitId) const { return IsReady(adUnitId); }
    // Shows a ready unit: true when the placeholder went up. A unit that is not ready, or a failed show
    // (outcome Fail, which also uses up the loaded ad), answers false at once.
    bool ShowAd(const std::string& adUnitId, const std::string& placement = {});
    bool IsShowing() const;

    // Banner: created, it loads like the other units; shown and hidden by unit id.
    void CreateBanner(const std::string& adUnitId);
    void ShowBanner(const std::string& adUnitId);
    void HideBanner(const std::string& adUnitId);
    bool IsBannerVisible(const std::string& adUnitId) const;
    // The band drawn for a shown, loaded banner; null while none shows.
    BannerPlaceholder* bannerPlaceholder() const { return banner_.get(); }
    // Height in density-independent pixels of the adaptive banner for a width in the same unit.
    static float GetAdaptiveBannerHeight(float widthDp) { return widthDp >= 728 ? 90.0f : 50.0f; }

    // The consent form for a user who answered before. A desktop build has no consent form to show:
    // the stand-in answers at the next poll (at once before initialisation) with the error of a form
    // that is not available, code kConsentFormUnavailable.
    static constexpr int kConsentFormUnavailable = 1;
    void ShowConsentFlow(std::function<void(const ErrorInfo*)> done);
    static const char* ConsentErrorName(int code);

    // What the game asked, in order ("SetExtraParameter eifc", "Load b2c3...", "Show b2c3...", ...).
    const std::vector<std::string>& calls() const { return calls_; }

    Event<const Configuration&> onSdkInitialized;
    AdEvent onInterstitialHidden, onInterstitialLoaded, onInterstitialDisplayed, onInterstitialClicked, onInterstitialRevenuePaid;
    ErrorEvent onInterstitialLoadFailed;
    AdEvent onRewardedLoaded, onRewardedDisplayed, onRewardedHidden, onRewardedClicked, onRewardedRevenuePaid, onRewardedReceivedReward;
    ErrorEvent onRewardedLoadFailed;
    AdEvent onBannerLoaded, onBannerClicked, onBannerRevenuePaid;
    ErrorEvent onBannerLoadFailed;
    // The app-open unit's notices (the mediation service reports app-open ads as interstitials).
    AdEvent onAppOpenLoaded;
    ErrorEvent onAppOpenLoadFailed;

    // The placeholder's report: the viewer closed it, after the end of the ad or before.
    void OnPlaceholderClosed(const std::string& adUnitId, bool watchedToEnd);
    void OnPlaceholderClicked(const std::string& adUnitId);

private:
    enum class UnitState { Idle, Loading, Ready, Showing };
    struct Unit {
        AdFormat format = AdFormat::Interstitial;
        UnitState state = UnitState::Idle;
        double loadStartsAt = 0;
        double loadEndsAt = 0;
        bool loadStarted = false;
        std::string placement;
        bool bannerVisible = false;
        std::map<std::string, std::string> localExtra;
    };
    struct Notice {
        double at = 0;
        std::function<void()> send;
    };
    void Later(double delay, std::function<void()> send);
    AdInfo InfoFor(const std::string& adUnitId, const Unit& unit) const;
    void SendLoaded(const std::string& adUnitId, Unit& unit);
    void SendLoadFailed(const std::string& adUnitId, Unit& unit);
    void SendHidden(const std::string& adUnitId);
    static double RevenueOf(AdFormat format);

    double initDelay_ = 2.0;
    AdOutcome outcome_ = AdOutcome::Watch;
    double loadDelay_ = 1.0;
    double adDuration_ = 3.0;
    double now_ = 0;
    std::string sdkKey_;
    Configuration configuration_;
    double startedAt_ = -1;
    bool initialized_ = false;
    bool verbose_ = false;
    bool hasUserConsent_ = true;
    std::map<std::string, std::string> extra_;
    std::map<std::string, Unit> units_;
    std::vector<Notice> notices_;
    std::vector<std::string> calls_;
    WeakRef<AdPlaceholder> placeholder_;
    WeakRef<BannerPlaceholder> banner_;
    void SyncBanner();
};

}  // namespace Engine
