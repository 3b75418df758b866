/*
 * Keeps the progress, the completion mark and the time window of one event. Progress and
 * completion are stored through SecurePrefs under keys built from the id, while the window goes
 * through RemoteVars and comes back as ticks. Main progress that reaches targetValue sets the
 * completion mark, and nothing here removes it, so a lower value written later leaves the event
 * completed.
 */
#include "rewards/events/EventItem.h"

#include "foundation/host/UtcClock.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"

namespace Water::Rewards {

using Dorvel::RemoteVars;
using Dorvel::SecurePrefs;

std::string EventItem::EventProgressKey(const std::string& id, const std::string& variableName) {
    return "cosmetic_v_" + id + " _" + variableName;
}

std::string EventItem::EventCompletedKey(const std::string& id) { return "cosmetic_completed_" + id; }

void EventItem::SetupRemoteVars() {
    // Without a tunable group there is nothing to register; WindowTicks handles the same case on
    // its own.
    if (remoteVarsCollection.empty()) return;
    // A second registry in one process (a new game after the first) finds them registered already.
    if (!RemoteVars::IsRegistered(RemoteVars::ConvertLegacyId(remoteVarsCollection, "start")))
        RemoteVars::Add<std::int64_t>(remoteVarsCollection, "start", startTimestamp, false);
    if (!RemoteVars::IsRegistered(RemoteVars::ConvertLegacyId(remoteVarsCollection, "finish")))
        RemoteVars::Add<std::int64_t>(remoteVarsCollection, "finish", finishTimestamp, false);
    // The built-in table is the schedule: a window forced at run time lasts until the next launch.
    RemoteVars::ForceSet<std::int64_t>(remoteVarsCollection, "start", startTimestamp);
    RemoteVars::ForceSet<std::int64_t>(remoteVarsCollection, "finish", finishTimestamp);
}

float EventItem::IncrementProgress(const std::string& variableName, float progress, bool isMainProgress) {
    const float value = SecurePrefs::AddFloat(EventProgressKey(id, variableName), progress);
    // The total is tested, not the step: with a target of 5, a stored 4 and a step of 1 complete
    // the event. Side values pass false, so their size never completes it.
    if (isMainProgress && value >= targetValue) Complete();
    return value;
}

float EventItem::GetProgress(const std::string& variableName) const {
    return SecurePrefs::GetFloat(EventProgressKey(id, variableName));
}

std::int64_t EventItem::GetProgressLong(const std::string& variableName) const {
    return SecurePrefs::GetLong(EventProgressKey(id, variableName));
}

float EventItem::SetProgress(const std::string& variableName, float progress, bool isMainProgress) {
    SecurePrefs::SetFloat(EventProgressKey(id, variableName), progress);
    if (isMainProgress && progress >= targetValue) Complete();
    return progress;
}

float EventItem::SetProgressLong(const std::string& variableName, std::int64_t progress, bool isMainProgress) {
    SecurePrefs::SetLong(EventProgressKey(id, variableName), progress);
    // The store keeps the exact whole number, but the comparison and the result use a float, which
    // is exact for every whole number only up to 16,777,216.
    const float value = static_cast<float>(progress);
    if (isMainProgress && value >= targetValue) Complete();
    return value;
}

bool EventItem::IsCompleted() const { return SecurePrefs::GetInt(EventCompletedKey(id)) == 1; }

void EventItem::Complete() { SecurePrefs::SetInt(EventCompletedKey(id), 1); }

std::int64_t EventItem::WindowTicks(const char* name) const {
    // Start and end are then the same long-past date, so the event counts as started but also as
    // ended, and IsRunning is false.
    if (remoteVarsCollection.empty()) return Dorvel::UtcClock::kMinTicks;
    const std::string var = RemoteVars::ConvertLegacyId(remoteVarsCollection, name);
    // Until SetupRemoteVars has registered the tunable, the built-in time is used. The first
    // letter picks it, which is enough for "start" and "finish", the two names passed in.
    const std::int64_t seconds = RemoteVars::IsRegistered(var) ? RemoteVars::Get<std::int64_t>(var)
                                                                : (name[0] == 's' ? startTimestamp : finishTimestamp);
    // Moves Unix seconds to ticks since year 1: 86400 s adds 864,000,000,000 ticks to the 1970
    // date.
    return kUnixDateTicks + seconds * Dorvel::UtcClock::kTicksPerSecond;
}

std::int64_t EventItem::GetStartDate() const { return WindowTicks("start"); }

std::int64_t EventItem::GetExpiredDate() const { return WindowTicks("finish"); }

// The start moment itself counts as started, while at the end moment the duration is 0 and
// IsRunning is already false.
bool EventItem::IsEventStarted() const { return Dorvel::UtcClock::NowTicks() >= GetStartDate(); }

std::int64_t EventItem::GetEventDuration() const { return GetExpiredDate() - Dorvel::UtcClock::NowTicks(); }

}  // namespace Water::Rewards
