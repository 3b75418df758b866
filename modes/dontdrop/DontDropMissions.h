#pragma once
#include <cstdint>
#include <string>

#include "foundation/remote/RemoteVars.h"
#include "modes/boss/MissionEvents.h"
#include "monetisation/ads/AdTypes.h"

namespace Water::Flows {

// What the Zed'u Zizor mode tells the publisher suite and the ad service about the level it plays.
struct DontDropMissions {
    static int Tunable(const char* group, const char* name, int fallback) {
        const std::string id = Dorvel::RemoteVars::ConvertLegacyId(group, name);
        return Dorvel::RemoteVars::GetOr<std::int32_t>(id, fallback);
    }
    static int Tunable(const char* id, int fallback) {
        return Dorvel::RemoteVars::GetOr<std::int32_t>(id, fallback);
    }
    static int Reward() { return Tunable("game", "dont_drop_reward", 5); }
    static int BonusReward() { return Tunable("game", "dont_drop_reward_video", 15); }

    static MissionEvents Events() { return {"Challenge", "Zed'u Zizor"}; }
    static void Started(std::int64_t attempt) { Events().Started(attempt); }
    static void Failed(std::int64_t attempt) { Events().Failed(attempt); }
    // The completion's reward record carries the win's coins as read at that moment.
    static void Completed(std::int64_t attempt) { Events().Completed(attempt, Reward()); }

    static Qel::AdParameters AdParameters(std::int64_t level) {
        return {{"mission_type", "Challenge"}, {"mission_name", "Zed'u Zizor"}, {"level_num", std::to_string(level)}};
    }
};

}  // namespace Water::Flows
