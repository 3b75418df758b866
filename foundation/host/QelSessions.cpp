/*
 * Counts play sessions, reports session and retention milestones, and continues start-up as the
 * launcher chain advances. Pause stamps the time, and Resume closes the session after a long
 * absence and opens a new one. Sessions are counted only once the Adjust launcher is up, so the
 * first completed progress report that finds it launched forces one. IsWatchingAd keeps an ad's
 * interruption out of the absence check.
 */
#include "engine/core/Log.h"
#include "foundation/host/QelController.h"
#include "foundation/host/UtcClock.h"
#include "foundation/prefs/SecurePrefs.h"

// The host's play-session bookkeeping and its launcher-chain handlers.
namespace Qel {

using Dorvel::SecurePrefs;
using Dorvel::UtcClock;

namespace {
// 180 seconds in ticks; Resume needs a longer absence, so exactly 180 seconds keeps the session.
constexpr std::int64_t kLongAbsence = 3 * 60 * UtcClock::kTicksPerSecond;
constexpr const char* kPrefsUserSessionIndex = "user_session_index";
constexpr const char* kPrefsUserLaunchDay = "user_launch_day";
}  // namespace

void QelController::CreateSession(bool force) {
    if (!SecurePrefs::IsInitialized()) return;
    // A session can be marked Started without being counted while Adjust is not launched; force
    // passes this check so that it can be counted later.
    if (!force && currentSessionState == SessionState::Started) return;
    VerboseLog("Session started");
    currentSessionState = SessionState::Started;
    if (AdjustLauncher::IsLaunched()) {
        TrackSession();
        TrackRetention();
    }
}

void QelController::TrackSession() {
    if (!SecurePrefs::IsInitialized()) return;
    VerboseLog("TrackSession");
    // AddInt's result is used as the new count. Milestones match by equality, so a count of 11
    // sends nothing.
    int n = SecurePrefs::AddInt(kPrefsUserSessionIndex, 1);
    const char* milestone = n == 1 ? "af_playsession_1" : n == 10 ? "af_playsession_10" : n == 25 ? "af_playsession_25"
                          : n == 50 ? "af_playsession_50" : n == 100 ? "af_playsession_100" : nullptr;
    if (milestone && links.trackAttribution) links.trackAttribution(milestone);
}

void QelController::TrackRetention() {
    if (!SecurePrefs::IsInitialized()) return;
    VerboseLog("TrackRetention");
    std::int64_t total = links.playTimeTotal ? links.playTimeTotal() : 0;
    std::int64_t day = total / UtcClock::kTicksPerDay;
    // Reports go out only when the day number differs from the stored one, so repeated calls on
    // one day stay silent.
    if (day == SecurePrefs::GetLong(kPrefsUserLaunchDay)) return;
    struct Window {
        int days;
        const char* event;
    };
    for (Window w : {Window{1, "af_day_1_retained"}, Window{3, "af_day_3_retained"}, Window{7, "af_day_7_retained"},
                     Window{14, "af_day_14_retained"}, Window{21, "af_day_21_retained"}, Window{30, "af_day_30_retained"}}) {
        // Each window is one day wide: 3.5 days sends "af_day_3_retained", while 5.2 days matches
        // none and sends only the general event below.
        if (total >= w.days * UtcClock::kTicksPerDay && total < (w.days + 1) * UtcClock::kTicksPerDay) {
            if (links.trackAttribution) links.trackAttribution(w.event);
            break;
        }
    }
    if (links.trackAttribution) links.trackAttribution("af_days_retained");
    SecurePrefs::SetLong(kPrefsUserLaunchDay, day);
}

void QelController::OnApplicationPause(bool paused) {
    if (!SecurePrefs::IsInitialized()) return;
    paused ? Pause() : Resume();
}

void QelController::Pause() {
    if (!IsWatchingAd) {
        if (currentSessionState == SessionState::Started) VerboseLog("Session paused");
        pausedTime = UtcClock::NowTicks();
        if (links.updateUserProperties) links.updateUserProperties();
    }
    // Saved during an ad too, since the system may end a paused app without further notice.
    SaveProgress();
}

void QelController::Resume() {
    if (IsWatchingAd) {
        IsWatchingAd = false;
        lastWatchingAd = UtcClock::NowTicks();
    } else {
        std::int64_t active = links.currentPlayTimeActive ? links.currentPlayTimeActive() : 0;
        std::int64_t seconds = active / UtcClock::kTicksPerSecond;
        // Whole seconds count: after 200 seconds away, 40 seconds of play closes the session,
        // while 0.9 seconds rounds down to 0 and does not.
        if (UtcClock::NowTicks() - pausedTime > kLongAbsence && seconds >= 1) {
            currentSessionState = SessionState::Closed;
            VerboseLog("Session closed: " + std::to_string(seconds) + "s");
        }
    }
    if (currentSessionState == SessionState::Started) {
        std::int64_t active = links.currentPlayTimeActive ? links.currentPlayTimeActive() : 0;
        if (active >= UtcClock::kTicksPerSecond) VerboseLog("Session resumed");
    } else if (currentSessionState == SessionState::Closed) {
        // The clock is reset before the new session starts, so the old session's time is not
        // carried into it.
        if (links.forceResetInstantiateTime) links.forceResetInstantiateTime();
        CreateSession(false);
    }
    TrackRetention();
}

void QelController::OnApplicationFocus(bool focused) {
    if (!focused && SecurePrefs::IsInitialized()) SaveProgress();
}

void QelController::OnMediationInitialized(const Engine::AdMediation::Configuration& configuration) {
    VerboseLog("Max SDK Initialized");
    if (adjustLauncher_) AddLauncher(adjustLauncher_);
    if (facebookLauncher_) AddLauncher(facebookLauncher_);
    if (firebaseLauncher_) AddLauncher(firebaseLauncher_);
    // The chain runs again over the longer list, so OnLauncherProgress can see completion twice.
    EzLauncher::Launch(launchers_);
    // A missing ddnaIsInitialized link counts as not initialised.
    if (!(links.ddnaIsInitialized && links.ddnaIsInitialized()) && links.ddnaInit) links.ddnaInit();
    TryToLoadRemoteVars();
    // The ads half: app-open handlers and the RefreshAllAds schedule.
    if (links.onMediationInitialized) links.onMediationInitialized(configuration);
#ifndef NDEBUG
    if (links.startMediationDebugger) links.startMediationDebugger(3.0f);
#endif
    IsAllowedToPreloadAds = true;
    IsImportantSDKsInitialized = true;
    IsGDPRApplicable = configuration.consentGeography == Engine::AdMediation::ConsentGeography::Gdpr;
}

void QelController::OnLauncherProgress(float progress) {
    if (progress != 1.0f) return;
    VerboseLog("EzLauncher.onProgress completed (can be called twice after GDPR accepted");
    if (links.flushLogQueue) links.flushLogQueue();
    // If Adjust was not yet launched at the first completion, the flag stays down and a later
    // completion creates the session.
    if (!isAdjustAppLaunchCalled && AdjustLauncher::IsLaunched()) {
        CreateSession(true);
        isAdjustAppLaunchCalled = true;
        VerboseLog("Adjust CreateSession");
    }
    TryToLoadRemoteVars();
    // Raised at every completion, so listeners must bear a repeat.
    onSDKInitialized.Invoke();
}

}  // namespace Qel
