#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rewards/events/EventItem.h"

namespace Water::Rewards {

// The live events of this build, fixed in the code and built once per launch when the store is open.
// An id the registry does not hold reads nothing and writes nothing (logged once per id): a screen set
// up with a wrong id never reads or writes another event's progress.
class Events {
public:
    static void Init();
    // The item of that id, else the placeholder ("dummy_event"), which never counts as running.
    static const EventItem& GetEvent(const std::string& id);
    // The registered item, or null (logged).
    static EventItem* Find(const std::string& id);
    static float GetProgress(const std::string& id, const std::string& variableName);
    static std::int64_t GetProgressLong(const std::string& id, const std::string& variableName);
    static float IncrementProgress(const std::string& id, const std::string& variableName, float progress, bool isMainProgress);
    static float SetProgress(const std::string& id, const std::string& variableName, float progress, bool isMainProgress);
    static float SetProgressLong(const std::string& id, const std::string& variableName, std::int64_t progress, bool isMainProgress);
    static void CompleteEvent(const std::string& id);
    static bool IsCompleted(const std::string& id);
    static std::string EventKey(const std::string& id) { return "event_" + id; }

    static const std::vector<std::unique_ptr<EventItem>>& allEvents();

    // The current UTC time of the game's clock in whole seconds since 0001-01-01.
    static std::int64_t NowSeconds();
    // "hh:mm:ss", each part with at least two digits.
    static std::string Countdown(std::int64_t seconds);

private:
    static void PutArrayToDictionary(const std::vector<std::unique_ptr<EventItem>>& list);
};

}  // namespace Water::Rewards
