#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "monetisation/ads/AdTypes.h"

namespace Water::Rewards {

// A rewarded-video request of a reward screen: tracking values, source, the two placement names and
// the level ad parameters.
struct VideoRequest {
    std::string levelId;
    std::string reason;
    std::string resourceName;
    int quantity = 0;
    std::string source;
    std::string placement1;  // the mediation placement
    std::string placement2;  // the publisher suite's placement
    std::int64_t level = 0;  // "level_num" of the level ad parameters
};

// What a video of a level played as a mission says beyond the request (the main levels' defaults).
struct VideoMission {
    std::string missionType = "Level";           // "mission_type" of the level ad parameters
    std::string missionName;                     // "mission_name"
    std::optional<Qel::AdProduct> rewardRecord;  // what the paid video granted, for analytics
    std::optional<Qel::AdProduct> spentProduct;  // what watching stood in for
};

// The one way the level-end screens ask for a rewarded video, through the ad placement rules:
// `onWatched` runs once when the video paid and never otherwise.
struct RewardedVideo {
    // Replaces the ad service (tools and tests that decide the outcome themselves); empty: the ads.
    static inline std::function<void(const VideoRequest&, std::function<void()> onWatched)> show;
    static inline std::function<bool()> isAvailable;

    static void Show(const VideoRequest& request, std::function<void()> onWatched, const VideoMission& mission = {});
    // As Show, but `grant` itself returns the reward record for analytics (mission.rewardRecord is
    // not used then).
    static void ShowWithRecord(const VideoRequest& request, Qel::RewardCallback grant, const VideoMission& mission = {});
    static bool IsAvailable();
};

}  // namespace Water::Rewards
