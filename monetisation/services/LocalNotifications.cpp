/*
 * Passes reminders to the platform's notification service once Initialize has set up the channel.
 * The initialized_ flag guards scheduling, cancelling and hiding, which return silently before
 * that.
 */
#include "monetisation/services/LocalNotifications.h"

#include "engine/core/Log.h"
#include "engine/services/Notifications.h"
#include "foundation/host/UtcClock.h"

namespace Qel {

using Dorvel::UtcClock;

void LocalNotifications::Initialize() {
    if (initialized_) return;
    auto& service = Engine::Notifications::Get();
    service.Initialize(kPresentation, {kChannelId, kChannelName, kChannelDescription});
    service.RequestPermission();  // a refusal changes nothing here
    // Set whatever the answer to the permission request, so the player is not asked again in this
    // run.
    initialized_ = true;
}

void LocalNotifications::ScheduleNotification(std::int64_t fireTime, const std::string& title, const std::string& body,
                                              std::int32_t id) {
    if (!initialized_) return;
    // 9999-12-31, the last representable date.
    constexpr std::int64_t kLatest = 3'155'378'975'999'999'999;
    if (fireTime <= UtcClock::NowTicks() || fireTime > kLatest) {
        Engine::Log::Warning("A notification due at a past or unrepresentable time was not scheduled.");
        return;
    }
    Engine::Notifications::Scheduled n;
    n.id = id;
    n.title = title;
    n.body = body;
    // Ticks are counted from an earlier epoch than Unix time, so the difference is removed first.
    // The integer division drops the fraction: 2.9 seconds past the epoch becomes 2.
    n.fireUnixSeconds = (fireTime - UtcClock::kUnixEpochTicks) / UtcClock::kTicksPerSecond;
    Engine::Notifications::Get().Schedule(n);
}

void LocalNotifications::CancelAllNotifications() {
    if (initialized_) Engine::Notifications::Get().CancelAll();
}

void LocalNotifications::HideAllNotifications() {
    if (initialized_) Engine::Notifications::Get().HideDelivered();
}

}  // namespace Qel
