#include "rewards/offers/RewardedVideo.h"

#include "monetisation/ads/AdPlacementRules.h"

namespace Water::Rewards {

void RewardedVideo::Show(const VideoRequest& request, std::function<void()> onWatched, const VideoMission& mission) {
    if (show) {
        show(request, std::move(onWatched));
        return;
    }
    Qel::AdParameters levelParameters{{"mission_type", mission.missionType}, {"mission_name", mission.missionName}, {"level_num", std::to_string(request.level)}};
    Qel::AdPlacementRules::Instance().ShowRewardedAd(
        [onWatched = std::move(onWatched), record = mission.rewardRecord]() -> std::optional<Qel::AdProduct> {
            if (onWatched) onWatched();
            return record;
        },
        {request.levelId, request.reason, request.resourceName, request.quantity}, request.source, request.placement1,
        request.placement2, levelParameters, mission.spentProduct);
}

bool RewardedVideo::IsAvailable() {
    if (isAvailable) return isAvailable();
    return Qel::AdPlacementRules::Instance().IsRewardedAdAvailable();
}

}  // namespace Water::Rewards
