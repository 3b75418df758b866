#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "foundation/singleton/Singleton.h"

namespace Qel {

// The event hub: the one place gameplay, economy and ad events are reported through. A caller names an
// event and passes payload maps; the hub merges them (later keys win) and hands the map to its listeners,
// or queues the event while it is not ready. It also keeps the ordinal counters ("TR_" keys), the
// play-time clocks ("TRB_" keys, ticks of 100 ns) and the first-session facts, and builds user
// properties. All state is class-wide; the object only marks that the engine started the hub.
class Tracker : public Dorvel::Singleton<Tracker> {
public:
    // Payload values are already texts (integers in decimal).
    using Payload = std::map<std::string, std::string>;

    static constexpr const char* PrefsActiveTime = "TRB_PlayActiveTime";
    static constexpr const char* PrefsFirstSessionTime = "TRB_FirstSessionTime";
    static constexpr const char* PrefsFirstSessionBuildVersion = "TRB_FirstSessionBuildVersion";
    static constexpr const char* PrefsFirstSessionPlayTime = "TRB_FirstSessionPlayTime";
    static constexpr const char* TrackerPrefix = "TR_";
    // Events kept while the hub is not ready; past this the oldest is dropped.
    static constexpr std::size_t kMaxQueuedEvents = 1000;

    // Listeners: every logged event; additions to user properties being built; the finished user
    // properties; additions to every basic payload.
    static Engine::Event<const std::string&, const Payload&>& onEventLogged();
    static Engine::Event<const std::string&, const Payload&>& onEvent() { return onEventLogged(); }
    static Engine::Event<Payload&>& onUserPropertiesUpdated();
    static Engine::Event<const Payload&>& onUserPropertiesReady();
    static Engine::Event<Payload&>& onPayloadBasicCreated();

    static void Log(const std::string& name, const std::vector<Payload>& payloads = {});
    static void FlushLogQueue();
    static bool IsReady();
    static bool IsInstantiated() { return isInstantiated_; }
    static bool IsFirstSession() { return isFirstSession_; }
    static void AddReadinessTest(std::function<bool()> test);
    static std::size_t queuedCount() { return logQueue_.size(); }

    static Payload PayloadBasic();
    static Payload PayloadWatchVideo(const std::string& source);
    static Payload PayloadRequestInterstitial();
    static Payload PayloadInterstitial();
    static std::int64_t GetOrder(const std::string& key);
    static std::int64_t AddOrder(const std::string& key, std::int64_t amount);
    static std::string Decimal(double value);   // two decimals, "." separator
    static std::string Decimal3(double value);  // three decimals

    static void InitializeSession();
    static std::int64_t CurrentPlayTimeActive();
    static std::int64_t PlayTimeActive();
    static std::int64_t PlayTimeTotal();
    static void ForceResetInstantiateTime();
    static void UpdateUserProperties();
    // Forgets the run's clocks, queue, tests and listeners (a new run in the same process).
    static void ResetRun();

    void Awake() override;

private:
    struct LogQueue {
        std::string name;
        std::vector<Payload> payloads;
    };
    static void Deliver(const std::string& name, const std::vector<Payload>& payloads);

    static inline bool isInstantiated_ = false;
    static inline std::optional<std::int64_t> instantiateTime_;
    static inline std::optional<std::int64_t> lastTrackTime_;
    static inline double lastUserUpdate_ = 0;
    static inline bool isFirstSession_ = false;
    static inline bool warnedQueueFull_ = false;
    static inline std::vector<LogQueue> logQueue_;
    static inline std::vector<std::function<bool()>> isReadyValidation_;
};

}  // namespace Qel
