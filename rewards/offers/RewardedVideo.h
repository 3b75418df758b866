#pragma once
#include <cstdint>
#include <functional>
#include <string>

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

// The one way reward screens ask for a rewarded video: `onWatched` runs once when the video paid and
// never otherwise. The ads layer installs `show`; until it does, no video is available.
struct RewardedVideo {
    static inline std::function<void(const VideoRequest&, std::function<void()> onWatched)> show;
    static inline std::function<bool()> isAvailable;

    static void Show(const VideoRequest& request, std::function<void()> onWatched) {
        if (show) show(request, std::move(onWatched));
    }
    static bool IsAvailable() { return isAvailable && isAvailable(); }
};

}  // namespace Water::Rewards
