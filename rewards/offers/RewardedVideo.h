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

// The one way the level-end screens ask for a rewarded video, through the ad placement rules:
// `onWatched` runs once when the video paid and never otherwise.
struct RewardedVideo {
    // Replaces the ad service (tools and tests that decide the outcome themselves); empty: the ads.
    static inline std::function<void(const VideoRequest&, std::function<void()> onWatched)> show;
    static inline std::function<bool()> isAvailable;

    static void Show(const VideoRequest& request, std::function<void()> onWatched);
    // As Show, with the reward record the paying callback returns for analytics.
    static void ShowForRecord(const VideoRequest& request, std::function<std::optional<Qel::AdProduct>()> onWatched);
    static bool IsAvailable();
};

}  // namespace Water::Rewards
