#pragma once
#include <cstdint>
#include <string>

namespace Water::Rewards {

// One live event: its id (the key part of every stored progress value), the tunable group that holds
// its UTC window, the main progress that completes it and its built-in window (Unix seconds). Progress
// lives in the store under "cosmetic_v_" + id + " _" + variable, completion under "cosmetic_completed_" + id.
class EventItem {
public:
    static constexpr std::int64_t kUnixDateTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00:00 UTC in ticks

    std::string id;
    std::string remoteVarsCollection;  // empty for the placeholder
    float targetValue = 0;
    std::int64_t startTimestamp = 0;   // Unix seconds
    std::int64_t finishTimestamp = 0;  // Unix seconds

    virtual ~EventItem() = default;

    // "cosmetic_v_" + id + " _" + variable: stored files depend on the blank.
    static std::string EventProgressKey(const std::string& id, const std::string& variableName);
    static std::string EventCompletedKey(const std::string& id);

    // Registers the window tunables with the built-in values and forces them to those values.
    virtual void SetupRemoteVars();
    virtual float IncrementProgress(const std::string& variableName, float progress, bool isMainProgress);
    virtual float GetProgress(const std::string& variableName) const;
    virtual std::int64_t GetProgressLong(const std::string& variableName) const;
    virtual float SetProgress(const std::string& variableName, float progress, bool isMainProgress);
    virtual float SetProgressLong(const std::string& variableName, std::int64_t progress, bool isMainProgress);
    virtual bool IsCompleted() const;
    virtual void Complete();

    // UTC date-times in ticks since 0001-01-01; the placeholder's are the zero date.
    std::int64_t GetStartDate() const;
    std::int64_t GetExpiredDate() const;
    bool IsEventStarted() const;
    // Ticks from now to the window's end; zero or negative once it has ended.
    std::int64_t GetEventDuration() const;
    // Started and not ended (completion is the caller's test).
    bool IsRunning() const { return IsEventStarted() && GetEventDuration() > 0; }

private:
    std::int64_t WindowTicks(const char* name) const;
};

}  // namespace Water::Rewards
