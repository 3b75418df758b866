#include "rewards/offers/RewardedVideo.h"

#include "monetisation/ads/AdPlacementRules.h"

namespace Water::Rewards {

void RewardedVideo::Show(const VideoRequest& request, std::function<void()> onWatched) {
    ShowForRecord(request, [onWatched = std::move(onWatched)]() -> std::optional<Qel::AdProduct> {
        if (onWatched) onWatched();
        return std::nullopt;
    });
}

void RewardedVideo::ShowForRecord(const VideoRequest& request, std::function<std::optional<Qel::AdProduct>()> onWatched) {
    if (show) {
        show(request, [onWatched = std::move(onWatched)] {
            if (onWatched) onWatched();
        });
        return;
    }
    Qel::AdParameters levelParameters{{"mission_type", "Level"}, {"mission_name", ""}, {"level_num", std::to_string(request.level)}};
    Qel::AdPlacementRules::Instance().ShowRewardedAd(
        [onWatched = std::move(onWatched)]() -> std::optional<Qel::AdProduct> { return onWatched ? onWatched() : std::nullopt; },
        {request.levelId, request.reason, request.resourceName, request.quantity}, request.source, request.placement1,
        request.placement2, levelParameters);
}

bool RewardedVideo::IsAvailable() {
    if (isAvailable) return isAvailable();
    return Qel::AdPlacementRules::Instance().IsRewardedAdAvailable();
}

}  // namespace Water::Rewards
