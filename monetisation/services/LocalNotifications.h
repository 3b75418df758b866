#pragma once
#include <cstdint>
#include <string>

namespace Qel {

// The game's wrapper over local notifications: owns the reminder channel, asks the permission once and
// makes every other call a no-op until Initialize has run.
class LocalNotifications {
public:
    static constexpr const char* kChannelId = "game_reminders";
    static constexpr const char* kChannelName = "Reminders";
    static constexpr const char* kChannelDescription = "Daily bonus and reward reminders";
    static constexpr int kPresentation = 1 | 2 | 4;  // alert, badge, sound

    static bool Initialized() { return initialized_; }
    static void Initialize();
    // fireTime in UTC ticks (Dorvel::UtcClock). A time that has passed, or one the platform cannot
    // represent, is refused with a warning: it would fire at once or never.
    static void ScheduleNotification(std::int64_t fireTime, const std::string& title, const std::string& body, std::int32_t id);
    static void CancelAllNotifications();
    static void HideAllNotifications();
    // Forgets the run (tests that start several runs in one process).
    static void ResetRun() { initialized_ = false; }

private:
    static inline bool initialized_ = false;
};

}  // namespace Qel
