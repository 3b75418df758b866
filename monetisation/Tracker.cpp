/*
 * Delivers named events to listeners, holding them in memory until the tracker is ready, and
 * measures play time. Log merges the payloads and then either invokes onEvent or queues;
 * FlushLogQueue replays the queue through Log. Times are in ticks, and 0 in a time field means not
 * set yet. First-session data and active play time live in the secure prefs and so outlast a run.
 */
#include "monetisation/Tracker.h"

#include <algorithm>

#include "engine/platform/Application.h"
#include "foundation/host/UtcClock.h"
#include "foundation/prefs/NumberText.h"
#include "foundation/prefs/SecurePrefs.h"

namespace Qel {

using Dorvel::SecurePrefs;
using Dorvel::UtcClock;

Engine::Event<const std::string&, const Tracker::Payload&>& Tracker::onEvent() {
    static Engine::Event<const std::string&, const Payload&> e;
    return e;
}

Engine::Event<const Tracker::Payload&>& Tracker::onUserProperties() {
    static Engine::Event<const Payload&> e;
    return e;
}

// Evaluated afresh on each call, so readiness can be lost again. An empty test function counts as
// passed.
bool Tracker::IsReady() {
    if (!SecurePrefs::IsInitialized() || !InstanceIfAlive()) return false;
    for (auto& test : isReadyValidation_)
        if (test && !test()) return false;
    return true;
}

void Tracker::AddReadinessTest(std::function<bool()> test) { isReadyValidation_.push_back(std::move(test)); }

void Tracker::Log(const std::string& name, const std::vector<Payload>& payloads) {
    Payload merged;
    // Later payloads win: {a:1} followed by {a:2, b:3} merges to {a:2, b:3}.
    for (auto& p : payloads)
        for (auto& [k, v] : p) merged[k] = v;
    if (!IsReady()) {
        queue_.push_back({name, std::move(merged)});
        return;
    }
    onEvent().Invoke(name, merged);
}

void Tracker::FlushLogQueue() {
    if (!IsReady()) return;
    // The queue is moved out first: if readiness is lost during the replay, Log appends to queue_
    // again without disturbing this loop.
    auto queued = std::move(queue_);
    queue_.clear();
    for (auto& q : queued) Log(q.name, {q.payload});
}

std::size_t Tracker::queuedCount() { return queue_.size(); }

Tracker::Payload Tracker::PayloadBasic() {
    // Advances the stored counter on each call, so build this payload once per event or the order
    // will show gaps.
    std::int64_t order = SecurePrefs::IsInitialized() ? SecurePrefs::AddLong("sendTrackEventOrder", 1) : 0;
    // Integer division drops the fraction: 2.9 seconds of play is reported as 2.
    return {{"playtimeActive", Dorvel::NumberText::Int(CurrentPlayTimeActive() / UtcClock::kTicksPerSecond)},
            {"playtimeTotal", Dorvel::NumberText::Int(PlayTimeTotal() / UtcClock::kTicksPerSecond)},
            {"sendTrackEventOrder", Dorvel::NumberText::Int(order)}};
}

void Tracker::InitializeSession() {
    // lastTrackTime_ doubles as the mark of a started session. Secure prefs must be ready and this
    // must run before PlayTimeTotal or ForceResetInstantiateTime, which set the same field, for a
    // first session to be recorded.
    if (lastTrackTime_ != 0) return;
    std::int64_t now = UtcClock::NowTicks();
    lastTrackTime_ = now;
    if (!SecurePrefs::IsInitialized() || SecurePrefs::HasKey("TRB_FirstSessionTime")) return;
    isFirstSession_ = true;
    SecurePrefs::SetLong("TRB_FirstSessionTime", now);
    SecurePrefs::SetString("TRB_FirstSessionBuildVersion", std::string(Engine::Application::version()));
}

std::int64_t Tracker::CurrentPlayTimeActive() {
    std::int64_t now = UtcClock::NowTicks();
    // The first call starts the clock and returns 0.
    if (sessionStartTime_ == 0) sessionStartTime_ = now;
    return now - sessionStartTime_;
}

std::int64_t Tracker::PlayTimeTotal() {
    std::int64_t now = UtcClock::NowTicks();
    if (!SecurePrefs::IsInitialized()) return 0;
    if (lastTrackTime_ == 0) lastTrackTime_ = now;
    // Adds the time since the last call: 100 s stored and 20 s passed gives 120 s. A clock set
    // back adds nothing instead of subtracting.
    std::int64_t active = SecurePrefs::GetLong("TRB_PlayActiveTime") + std::max<std::int64_t>(0, now - lastTrackTime_);
    SecurePrefs::SetLong("TRB_PlayActiveTime", active);
    // Moved forward so that the next call does not count the same interval again.
    lastTrackTime_ = now;
    std::int64_t sinceFirst = SecurePrefs::HasKey("TRB_FirstSessionTime") ? now - SecurePrefs::GetLong("TRB_FirstSessionTime") : 0;
    // Time since the first session includes time away from the game. The active time takes over
    // when a changed clock makes that span the smaller one.
    return std::max(sinceFirst, active);
}

void Tracker::ForceResetInstantiateTime() {
    std::int64_t now = UtcClock::NowTicks();
    // Stored active time is left alone, but the interval since the last PlayTimeTotal call is
    // dropped from it.
    sessionStartTime_ = now;
    lastTrackTime_ = now;
}

void Tracker::UpdateUserProperties() {
    if (!IsReady()) return;
    std::int64_t now = UtcClock::NowTicks();
    // At most one update in ten seconds. Readiness is tested first, so a call that comes too early
    // does not start the pause.
    if (lastUserPropertiesTime_ != 0 && now - lastUserPropertiesTime_ < 10 * UtcClock::kTicksPerSecond) return;
    lastUserPropertiesTime_ = now;
    onUserProperties().Invoke({{"user.installBuildVersion", SecurePrefs::GetString("TRB_FirstSessionBuildVersion")},
                               {"user.currentBuildVersion", std::string(Engine::Application::version())},
                               {"user.playtimeFirstSession", isFirstSession_ ? "1" : "0"}});
}

// Clears only what is in memory; the stored keys stay, so a later session is not taken for the
// first. Readiness tests and listeners must be added again afterwards.
void Tracker::ResetRun() {
    queue_.clear();
    isReadyValidation_.clear();
    sessionStartTime_ = lastTrackTime_ = lastUserPropertiesTime_ = 0;
    isFirstSession_ = false;
    onEvent().RemoveAllListeners();
    onUserProperties().RemoveAllListeners();
}

}  // namespace Qel
