/*
 * Turns a reward screen's video request into a call of the ad placement rules, or of the
 * replacement hook when one is set; Show wraps its plain callback and passes it on to
 * ShowWithRecord, where that choice is made.
 */
#include "rewards/offers/RewardedVideo.h"

#include "monetisation/ads/AdPlacementRules.h"

namespace Water::Rewards {

void RewardedVideo::Show(const VideoRequest& request, std::function<void()> onWatched, const VideoMission& mission) {
    ShowWithRecord(
        request,
        [onWatched = std::move(onWatched), record = mission.rewardRecord]() -> std::optional<Qel::AdProduct> {
            if (onWatched) onWatched();
            return record;
        },
        mission);
}

void RewardedVideo::ShowWithRecord(const VideoRequest& request, Qel::RewardCallback grant, const VideoMission& mission) {
    if (show) {
        // The hook takes a callback without a result, so the record returned by grant is dropped
        // here and the mission values are not passed on.
        show(request, [grant = std::move(grant)] {
            if (grant) grant();
        });
        return;
    }
    Qel::AdParameters levelParameters{{"mission_type", mission.missionType}, {"mission_name", mission.missionName}, {"level_num", std::to_string(request.level)}};
    Qel::AdPlacementRules::Instance().ShowRewardedAd(std::move(grant), {request.levelId, request.reason, request.resourceName, request.quantity},
                                                     request.source, request.placement1, request.placement2, levelParameters,
                                                     mission.spentProduct);
}

bool RewardedVideo::IsAvailable() {
    // Independent of the show hook: replacing one leaves the other on the ad service.
    if (isAvailable) return isAvailable();
    return Qel::AdPlacementRules::Instance().IsRewardedAdAvailable();
}

}  // namespace Water::Rewards
