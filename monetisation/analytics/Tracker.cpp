/*
 * Collects analytics events, holds them until the hub is ready and hands them to listeners, and
 * keeps the persistent play time and order counters that go into payloads. Log delivers at once
 * when IsReady holds and queues otherwise; FlushLogQueue sends the waiting events on later. Awake
 * marks the hub as instantiated, which readiness requires, and opens the session that the time
 * figures build on. Clock values are in ticks of 100 nanoseconds.
 */
#include "monetisation/analytics/Tracker.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "foundation/host/UtcClock.h"
#include "foundation/prefs/SecurePrefs.h"

namespace Qel {

using Dorvel::SecurePrefs;
using Dorvel::UtcClock;

Engine::Event<const std::string&, const Tracker::Payload&>& Tracker::onEventLogged() {
    static Engine::Event<const std::string&, const Payload&> e;
    return e;
}
Engine::Event<Tracker::Payload&>& Tracker::onUserPropertiesUpdated() {
    static Engine::Event<Payload&> e;
    return e;
}
Engine::Event<const Tracker::Payload&>& Tracker::onUserPropertiesReady() {
    static Engine::Event<const Payload&> e;
    return e;
}
Engine::Event<Tracker::Payload&>& Tracker::onPayloadBasicCreated() {
    static Engine::Event<Payload&> e;
    return e;
}

void Tracker::Awake() {
    Singleton::Awake();
    // An instance the base class has marked destroyed stops here, before it can mark the hub as
    // instantiated.
    if (isDestroyed()) return;
    isInstantiated_ = true;
    if (!instantiateTime_) instantiateTime_ = UtcClock::NowTicks();
    InitializeSession();
}

bool Tracker::IsReady() {
    if (!SecurePrefs::IsInitialized() || !isInstantiated_) return false;
    for (auto& test : isReadyValidation_)
        if (test && !test()) return false;
    return true;
}

void Tracker::AddReadinessTest(std::function<bool()> test) { isReadyValidation_.push_back(std::move(test)); }

void Tracker::Log(const std::string& name, const std::vector<Payload>& payloads) {
    if (!IsReady()) {
        // At the limit the oldest event makes room, so the newest ones survive. The warning
        // appears once until a completed flush or a reset clears the flag.
        if (logQueue_.size() >= kMaxQueuedEvents) {
            logQueue_.erase(logQueue_.begin());
            if (!warnedQueueFull_) Engine::Log::Warning("The event hub's queue is full; the oldest waiting events are dropped.");
            warnedQueueFull_ = true;
        }
        logQueue_.push_back({name, payloads});
        return;
    }
    Deliver(name, payloads);
}

void Tracker::Deliver(const std::string& name, const std::vector<Payload>& payloads) {
    Payload merged;
    // Later payloads win: level 3 in the first and level 4 in the second is delivered as level 4.
    for (auto& p : payloads)
        for (auto& [k, v] : p) merged[k] = v;
    onEventLogged().Invoke(name, merged);
}

void Tracker::FlushLogQueue() {
    if (!IsReady()) return;
    while (!logQueue_.empty()) {
        // Moved out and erased before the call, because Log can append to the queue and would
        // invalidate a reference to its front.
        LogQueue first = std::move(logQueue_.front());
        logQueue_.erase(logQueue_.begin());
        Log(first.name, first.payloads);
    }
    warnedQueueFull_ = false;
}

std::string Tracker::Decimal(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

std::string Tracker::Decimal3(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

std::int64_t Tracker::GetOrder(const std::string& key) {
    return SecurePrefs::IsInitialized() ? SecurePrefs::GetLong(std::string(TrackerPrefix) + key) : 0;
}

std::int64_t Tracker::AddOrder(const std::string& key, std::int64_t amount) {
    return SecurePrefs::IsInitialized() ? SecurePrefs::AddLong(std::string(TrackerPrefix) + key, amount) : 0;
}

Tracker::Payload Tracker::PayloadBasic() {
    std::int64_t a = PlayTimeActive();
    std::int64_t b = PlayTimeTotal();
    // Hours, computed in single precision.
    auto hours = [](std::int64_t ticks) { return static_cast<double>(static_cast<float>(ticks) / 3.6e10f); };
    // An hour is 3.6e10 ticks, so 5.4e10 ticks print as "1.50". Building the payload also advances
    // the send order.
    Payload p{{"playtimeActive", Decimal(hours(a))},
              {"playtimeTotal", Decimal(hours(b))},
              {"sendTrackEventOrder", std::to_string(AddOrder("sendTrackEventOrder", 1))}};
    onPayloadBasicCreated().Invoke(p);
    return p;
}

Tracker::Payload Tracker::PayloadWatchVideo(const std::string& source) {
    return {{"watchVideoSource", source}, {"watchVideoOrder", std::to_string(AddOrder("watchVideoOrder", 1))}};
}
Tracker::Payload Tracker::PayloadRequestInterstitial() {
    return {{"interstitialRequestOrder", std::to_string(AddOrder("interstitialRequestOrder", 1))}};
}
Tracker::Payload Tracker::PayloadInterstitial() { return {{"interstitialOrder", std::to_string(AddOrder("interstitialOrder", 1))}}; }

void Tracker::InitializeSession() {
    if (lastTrackTime_) return;
    std::int64_t now = UtcClock::NowTicks();
    lastTrackTime_ = now;
    if (!SecurePrefs::IsInitialized()) return;
    // Must be read before the write below, which creates the key.
    isFirstSession_ = !SecurePrefs::HasKey(PrefsFirstSessionTime);
    if (!isFirstSession_) return;
    SecurePrefs::SetLong(PrefsFirstSessionTime, now);
    SecurePrefs::SetString(PrefsFirstSessionBuildVersion, std::string(Engine::Application::version()));
}

std::int64_t Tracker::CurrentPlayTimeActive() {
    std::int64_t now = UtcClock::NowTicks();
    if (!instantiateTime_) instantiateTime_ = now;
    return now - *instantiateTime_;
}

std::int64_t Tracker::PlayTimeActive() {
    std::int64_t now = UtcClock::NowTicks();
    if (!SecurePrefs::IsInitialized()) return 0;
    // A clock read before the session was set up counts from now rather than from the year 1.
    if (!lastTrackTime_) lastTrackTime_ = now;
    // Adds just the slice since the last reading and then moves the mark, so repeated calls count
    // no time twice: 100 stored, the mark at 50 and now at 80 give 130.
    std::int64_t total = SecurePrefs::GetLong(PrefsActiveTime) + (now - *lastTrackTime_);
    SecurePrefs::SetLong(PrefsActiveTime, total);
    lastTrackTime_ = now;
    return total;
}

std::int64_t Tracker::PlayTimeTotal() {
    if (!SecurePrefs::IsInitialized()) return 0;
    std::int64_t sinceFirst = UtcClock::NowTicks() - SecurePrefs::GetLong(PrefsFirstSessionTime);
    // Keeps total time from falling below active time, for example after the clock was set back:
    // with 500 ticks since the first session and 700 active, the active figure is returned.
    if (sinceFirst < PlayTimeActive()) return PlayTimeActive();
    return sinceFirst;
}

void Tracker::ForceResetInstantiateTime() {
    std::int64_t now = UtcClock::NowTicks();
    instantiateTime_ = now;
    lastTrackTime_ = now;
}

void Tracker::UpdateUserProperties() {
    if (!IsReady()) return;
    double realNow = Engine::Time::unscaledTime();
    // Limits updates to one in ten seconds of unscaled time, which does not follow changes to the
    // game's time scale.
    if (realNow - lastUserUpdate_ < 10.0) return;
    Payload p{{"user.installBuildVersion", SecurePrefs::GetString(PrefsFirstSessionBuildVersion)},
              {"user.currentBuildVersion", std::string(Engine::Application::version())}};
    if (isFirstSession_) {
        // A minute is 600,000,000 ticks and the division truncates: 90 seconds give 1.
        std::int64_t minutes = (UtcClock::NowTicks() - SecurePrefs::GetLong(PrefsFirstSessionTime)) / 600'000'000;
        p["user.playtimeFirstSession"] = std::to_string(minutes);
        // Saved at every update of the first session, so later sessions can report its last value.
        SecurePrefs::SetLong(PrefsFirstSessionPlayTime, minutes);
    } else {
        p["user.playtimeFirstSession"] = std::to_string(SecurePrefs::GetLong(PrefsFirstSessionPlayTime));
    }
    // These listeners may still add properties; the next ones get the completed map read-only.
    // Swapping the calls would hand out an incomplete map.
    onUserPropertiesUpdated().Invoke(p);
    onUserPropertiesReady().Invoke(p);
    lastUserUpdate_ = realNow;
}

// Clears the state in memory and leaves secure prefs alone, so order counters and stored play time
// carry on. Because the listeners go too, AppAnalytics::AttachListeners has to run again for the
// next run.
void Tracker::ResetRun() {
    logQueue_.clear();
    isReadyValidation_.clear();
    isInstantiated_ = false;
    instantiateTime_.reset();
    lastTrackTime_.reset();
    lastUserUpdate_ = 0;
    isFirstSession_ = false;
    warnedQueueFull_ = false;
    onEventLogged().RemoveAllListeners();
    onUserPropertiesUpdated().RemoveAllListeners();
    onUserPropertiesReady().RemoveAllListeners();
    onPayloadBasicCreated().RemoveAllListeners();
}

}  // namespace Qel
