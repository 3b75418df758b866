/*
 * Decides when an ad may be asked for, then hands the request to the QelAds controller, which does
 * the showing. One replaceable rules object holds the hooks and flags, while the time of the last
 * app-open ad is kept in SecurePrefs and so outlasts the run. The kinds of ad restrain each other:
 * a paid video and a recent app-open ad both hold back interstitials, and the suppress flag holds
 * back the app-open ad on resume. Tunables must be registered and the hooks filled before the
 * rules are used; an empty hook is skipped or read as a default.
 */
#include "monetisation/ads/AdPlacementRules.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "foundation/host/QelController.h"
#include "foundation/host/UtcClock.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"
#include "monetisation/ads/QelAds.h"

namespace Qel {

using Dorvel::RemoteVars;
using Dorvel::SecurePrefs;
using Dorvel::UtcClock;

namespace {

// Created on first use and held by pointer, so that ResetRun can swap in a fresh object.
std::unique_ptr<AdPlacementRules>& current() {
    static auto rules = std::make_unique<AdPlacementRules>();
    return rules;
}

// Zero when the prefs are not open or nothing is stored; the elapsed time is then huge and the
// cooldowns count as over.
std::int64_t storedInterOpenTicks() { return SecurePrefs::IsInitialized() ? SecurePrefs::GetLong("inter_open_last_shown_utc") : 0; }
void stampInterOpen() {
    if (SecurePrefs::IsInitialized()) SecurePrefs::SetLong("inter_open_last_shown_utc", UtcClock::NowTicks());
}
// Ticks are divided down to whole seconds, the unit of the cooldown tunables.
std::int64_t secondsSinceInterOpen() { return (UtcClock::NowTicks() - storedInterOpenTicks()) / UtcClock::kTicksPerSecond; }

void verbose(const std::string& line) {
    if (auto* host = QelController::Instance()) host->VerboseLog(line);
}

}  // namespace

AdPlacementRules& AdPlacementRules::Instance() { return *current(); }

void AdPlacementRules::RegisterMissingTunables() {
    using I = std::int32_t;
    // An entry with a name goes by the id converted from group and name; with a null name the
    // group text is the whole id. The lookup must use the same id as the registration, or an entry
    // of the application object would not be noticed.
    auto add = [](const char* group, const char* name, I value, bool locked) {
        std::string id = name ? RemoteVars::ConvertLegacyId(group, name) : group;
        if (RemoteVars::IsRegistered(id)) return;
        if (name) RemoteVars::Add(group, name, value, locked);
        else RemoteVars::Add(group, value, locked);
    };
    add("interstitial", "min_session", 0, true);
    add("interstitial", "rewarded_delay", 30, true);
    add("ads_InterOpen_cooldown_inters", nullptr, 30, true);
    add("ads_InterOpen_cooldown", nullptr, 90, true);
    add("ads_InterOpen_delay", nullptr, 2, true);
    add("ads_InterOpen_AppResume", nullptr, 1, true);
    add("ads_InterOpen_ColdStart", nullptr, 0, true);
    add("min_banner_level", nullptr, 0, false);
    add("ads", "interstitial_mode", 1, false);
}

void AdPlacementRules::ResetRun() {
    // Hooks and flags go back to their defaults, so the hooks must be filled again and Instance()
    // called again; a reference from before the reset no longer refers to a live object.
    current() = std::make_unique<AdPlacementRules>();
}

bool AdPlacementRules::IsRewardedAdAvailable() const {
    QelAds* ads = QelAds::Instance();
    return ads && ads->IsRewardedAdAvailable();
}

void AdPlacementRules::ShowRewardedAd(RewardCallback callback, RewardedAdTracking adTracking, std::string source,
                                      std::string MAXPlacement, std::string BAPlacement, std::optional<AdParameters> additionalParameters,
                                      std::optional<AdProduct> spentProduct, RewardedAnswer answer) {
    QelAds* ads = QelAds::Instance();
    // Counts requests made while no video could be shown, whether the controller is absent or has
    // nothing ready.
    if ((!ads || !ads->IsRewardedAdAvailable()) && SecurePrefs::IsInitialized()) SecurePrefs::AddLong("tracker_click_no_ads", 1);
    if (hooks.updateBAPlayerData) hooks.updateBAPlayerData();
    if (!ads) {
        Engine::Log::Warning("A rewarded video was asked for before the ads controller exists.");
        if (answer) answer(false);
        return;
    }
    // The clock is stamped when the reward is paid, not when the video is asked for, so a video
    // closed early does not delay interstitials. The stamp comes before the caller's callback, so
    // it already holds if that callback asks for an interstitial.
    RewardCallback wrapped = [this, callback = std::move(callback)]() -> std::optional<AdProduct> {
        lastRewardedAdWatched = static_cast<float>(Engine::Time::time());
        return callback ? callback() : std::nullopt;
    };
    ads->ShowRewardedAd(std::move(wrapped), std::move(adTracking), std::move(source), std::move(MAXPlacement), std::move(BAPlacement),
                        std::move(additionalParameters), std::move(spentProduct), std::move(answer));
}

void AdPlacementRules::ShowInterstitialAd(InterstitialAdTracking adTracking, std::string source, std::string MAXPlacement,
                                          std::string BAPlacement, std::optional<AdParameters> additionalParameters) {
    // A session number of 0, also used without prefs, passes the default minimum of 0 but fails a
    // minimum of 1.
    std::int64_t session = SecurePrefs::IsInitialized() ? SecurePrefs::GetLong("session_order") : 0;
    if (session < RemoteVars::Get<std::int32_t>("interstitial", "min_session")) return;
    float rewardedDelay = static_cast<float>(RemoteVars::Get<std::int32_t>("interstitial", "rewarded_delay"));
    // With a delay of 30, a video paid at 100 blocks interstitials until 130. The starting value
    // of -60 lets the first request through at time 0, since 60 is not below 30.
    if (static_cast<float>(Engine::Time::time()) - lastRewardedAdWatched < rewardedDelay) return;
    // This cooldown has its own tunable, apart from the one between two app-open ads: with 30, an
    // app-open ad stamped 20 seconds ago still blocks.
    if (secondsSinceInterOpen() < RemoteVars::Get<std::int32_t>("ads_InterOpen_cooldown_inters") || isShopOpen) return;
    if (hooks.updateBAPlayerData) hooks.updateBAPlayerData();
    if (QelAds* ads = QelAds::Instance())
        ads->ShowInterstitialAd([] {}, std::move(adTracking), std::move(source), std::move(MAXPlacement), std::move(BAPlacement),
                                std::move(additionalParameters));
}

void AdPlacementRules::UpdateBannerVisibility() {
    QelAds* ads = QelAds::Instance();
    auto show = [ads] {
        Engine::Log::Info("ShowBannerAd");
        if (ads) ads->ShowBannerAd();
    };
    auto hide = [ads](const char* line) {
        Engine::Log::Info(line);
        if (ads) ads->HideBannerAd();
    };
    // This rule comes before the level tunable and applies only when both hooks are filled.
    if (hooks.isNewMenuActive && hooks.isNewMenuActive() && hooks.isLevelUnlocked && !hooks.isLevelUnlocked(4)) {
        hide("HideBannerAd3");
        return;
    }
    std::int32_t m = RemoteVars::Get<std::int32_t>("min_banner_level");
    if (m <= 0) {
        show();
        return;
    }
    // Without the hook the count is 0, so a positive minimum hides the banner.
    std::int64_t count = hooks.mainLevelCount ? hooks.mainLevelCount() : 0;
    if (count < m) {
        hide("HideBannerAd1");
        return;
    }
    // The level before the minimum must have a star: with a minimum of 5 and at least 5 levels,
    // level 4 decides. A minimum of 1 has no level before it and shows at once.
    if (m < 2 || (hooks.mainLevelStars && hooks.mainLevelStars(m - 1) > 0)) show();
    else hide("HideBannerAd2");
}

void AdPlacementRules::OnSDKInitialized() {
    // Zero turns the cold-start ad off and marks the decision as taken, so a later call does not
    // show one either.
    if (RemoteVars::Get<std::int32_t>("ads_InterOpen_ColdStart") == 0) {
        hasShownInterOpenAdAtLaunch = true;
        return;
    }
    QelAds* ads = QelAds::Instance();
    // The flag stays false while no ad is ready, which leaves a later call free to try. It is set
    // before the request, so a request refused by the cooldown still uses up the attempt.
    if (!hasShownInterOpenAdAtLaunch && ads && ads->IsInterOpenAdAvailable()) {
        hasShownInterOpenAdAtLaunch = true;
        ShowInterOpenAd();
    }
}

void AdPlacementRules::OnResume() {
    QelController* host = QelController::Instance();
    QelAds* ads = QelAds::Instance();
    // The grace period keeps the return from an ad that has just ended from counting as a resume
    // that earns another one.
    if (!SecurePrefs::IsInitialized() || !host || !ads || ads->IsInAdGracePeriod() || !host->IsImportantSDKsInitialized) return;
    if (!hooks.homeControllerReady || !hooks.homeControllerReady()) return;
    // From here on a cold-start ad is ruled out, even if this resume shows nothing.
    hasShownInterOpenAdAtLaunch = true;
    bool consentOpen = hooks.isConsentScreenOpen && hooks.isConsentScreenOpen();
    if (!consentOpen && RemoteVars::Get<std::int32_t>("ads_InterOpen_AppResume") == 1) {
        // Suppression covers one resume: the show is skipped and the flag cleared. While the
        // consent screen is open the flag is left as it is.
        if (!isInterOpenAdSuppressed) ShowInterOpenAd();
        isInterOpenAdSuppressed = false;
    }
}

void AdPlacementRules::ShowInterOpenAd() {
    QelAds* ads = QelAds::Instance();
    if (!ads || ads->IsWatchingAd()) return;
    if (hooks.isInterOpenPreloaderActive && hooks.isInterOpenPreloaderActive()) return;
    std::int64_t now = UtcClock::NowTicks() / UtcClock::kTicksPerSecond;
    std::int64_t last = storedInterOpenTicks() / UtcClock::kTicksPerSecond;
    verbose("UTC Now: " + std::to_string(now));
    verbose("Inter Open Ad Last Shown: " + std::to_string(last));
    verbose("Inter Open Ad Cooldown: " + std::to_string(now - last));
    // With a cooldown of 90, an ad stamped at second 1000 blocks requests until second 1090.
    if (now - last < RemoteVars::Get<std::int32_t>("ads_InterOpen_cooldown")) return;
    // Stamped before the outcome is known, so a failed attempt also starts the cooldown. The show
    // and close callbacks stamp again, which makes the cooldown run from the close of a shown ad.
    stampInterOpen();
    isInterOpenAdSuppressed = true;
    auto preloader = [this](bool on) {
        if (hooks.setInterOpenPreloaderEnabled) hooks.setInterOpenPreloaderEnabled(on);
    };
    ads->ShowInterOpenAd(
        static_cast<float>(RemoteVars::Get<std::int32_t>("ads_InterOpen_delay")), [preloader] { preloader(true); },
        [preloader] {
            stampInterOpen();
            preloader(false);
        },
        [this, preloader] {
            // On failure there will be no close, so the preloader and the suppress flag must both
            // be released here.
            preloader(false);
            isInterOpenAdSuppressed = false;
        },
        [this] {
            stampInterOpen();
            isInterOpenAdSuppressed = false;
        });
}

void AdPlacementRules::OnRemoteVarsUpdated() {
    // Any value but 0 selects the timer, which includes the default of 1. Without a controller
    // only the banner rule runs.
    if (QelAds* ads = QelAds::Instance())
        ads->interstitialMethod = RemoteVars::Get<std::int32_t>("ads", "interstitial_mode") != 0 ? InterstitialMethod::Timer : InterstitialMethod::Counter;
    UpdateBannerVisibility();
}

}  // namespace Qel
