#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "foundation/singleton/Singleton.h"

namespace Qel {

// The event hub: merges payload maps into one text map and passes named events to its listeners, or
// queues them until the hub is ready. It also keeps the play-time clocks (UTC ticks).
class Tracker : public Dorvel::Singleton<Tracker> {
public:
    using Payload = std::map<std::string, std::string>;

    // Listeners of every event that goes out (name, merged payload).
    static Engine::Event<const std::string&, const Payload&>& onEvent();
    // Listeners of the user properties.
    static Engine::Event<const Payload&>& onUserProperties();

    static void Log(const std::string& name, const std::vector<Payload>& payloads = {});
    static Payload PayloadBasic();
    // The store is open, the hub object lives and every readiness test answers true.
    static bool IsReady();
    static void AddReadinessTest(std::function<bool()> test);
    static void FlushLogQueue();
    static std::size_t queuedCount();

    static void InitializeSession();
    static bool isFirstSession() { return isFirstSession_; }
    static std::int64_t CurrentPlayTimeActive();
    static std::int64_t PlayTimeTotal();
    static void ForceResetInstantiateTime();
    static void UpdateUserProperties();
    // Forgets the run's clocks, queue and tests (a new run in the same process).
    static void ResetRun();

private:
    struct Queued {
        std::string name;
        Payload payload;
    };
    static inline std::vector<Queued> queue_;
    static inline std::vector<std::function<bool()>> isReadyValidation_;
    static inline std::int64_t sessionStartTime_ = 0;
    static inline std::int64_t lastTrackTime_ = 0;
    static inline std::int64_t lastUserPropertiesTime_ = 0;
    static inline bool isFirstSession_ = false;
};

}  // namespace Qel
