#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Engine {

// Stand-in for the platform's local notifications. A desktop has no scheduled notifications, so the
// scheduled list is kept in a JSON file in the data folder ("notifications.json": what is due, when and
// with which text), rewritten whole on every change, for a test or a person to read.
class Notifications {
public:
    struct Channel {
        std::string id;
        std::string name;
        std::string description;
    };
    struct Scheduled {
        std::int32_t id = 0;
        std::string title;
        std::string body;
        std::int64_t fireUnixSeconds = 0;  // when it is due (UTC)
    };
    static constexpr const char* kFileName = "notifications.json";

    static Notifications& Get();
    // Back to a process that just started (tests); the file is left as it is.
    void Reset();

    // presentation: alert 1, badge 2, sound 4, vibrate 8.
    void Initialize(int presentation, const Channel& channel);
    // The stand-in grants the permission at once.
    bool RequestPermission();
    void Schedule(const Scheduled& notification);
    // Cancels every scheduled notification that has not fired.
    void CancelAll();
    // Removes delivered notifications from the tray and clears the badge (nothing is delivered here).
    void HideDelivered();

    bool initialized() const { return initialized_; }
    const Channel& channel() const { return channel_; }
    int presentation() const { return presentation_; }
    const std::vector<Scheduled>& scheduled() const { return scheduled_; }
    // What the game asked, in order ("Initialize", "RequestPermission", "Schedule 0", "CancelAll", ...).
    const std::vector<std::string>& calls() const { return calls_; }
    // The file the list is kept in (in the data folder).
    static std::filesystem::path FilePath();

private:
    void Write() const;

    bool initialized_ = false;
    int presentation_ = 0;
    Channel channel_;
    std::vector<Scheduled> scheduled_;
    std::vector<std::string> calls_;
};

}  // namespace Engine
