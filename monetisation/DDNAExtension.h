#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Qel {

// The typed-event facade: builds typed events; none has an effect outside the facade.
class DDNAExtension {
public:
    struct Built {
        std::string name;
        std::map<std::string, std::string> parameters;
    };

    static void Init() { isInitialized_ = true; }
    static bool IsInitialized() { return isInitialized_; }
    static void ResetRun();

    static void TrackLevelStarted(std::int64_t levelId, const std::string& levelName, const std::string& levelType);
    static void TrackLevelFailed(std::int64_t levelId, const std::string& levelName, const std::string& levelType);
    static void TrackLevelAbandoned(std::int64_t levelId, const std::string& levelName, const std::string& levelType);
    static void TrackLevelCompleted(std::int64_t levelId, const std::string& levelName, const std::string& levelType, int stars,
                                    int coinsEarned, int hintsEarned);
    static void TrackHintUsed(std::int64_t levelId, const std::string& levelName, const std::string& levelType);
    static void TrackFillIncrement() { build("fill_increment", {}); }
    static void TrackFillComplete() { build("fill_complete", {}); }
    static void TrackRewardCollected() { build("reward_collected", {}); }

    // The events built so far in this run.
    static const std::vector<Built>& built() { return built_; }

private:
    static void build(std::string name, std::map<std::string, std::string> parameters);
    static void level(const char* name, std::int64_t id, const std::string& levelName, const std::string& type,
                      std::map<std::string, std::string> extra = {});
    static inline bool isInitialized_ = false;
    static inline std::vector<Built> built_;
};

}  // namespace Qel
