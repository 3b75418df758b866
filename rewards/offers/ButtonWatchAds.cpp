#include "rewards/offers/ButtonWatchAds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "rewards/offers/RewardedVideo.h"

namespace Water::Rewards {

void ButtonWatchAds::Describe(Engine::TypeBuilder& t) {
    t.Field("rewardedAdCheckerInterval", &ButtonWatchAds::rewardedAdCheckerInterval);
    t.Field("forceEnabled", &ButtonWatchAds::forceEnabled);
}

void ButtonWatchAds::Start() {
    canvasGroup_ = gameObject()->GetComponent<Engine::UI::CanvasGroup>();
    Check();
}

void ButtonWatchAds::OnEnable() { rewardedAdCheckerCounter = rewardedAdCheckerInterval; }

void ButtonWatchAds::Update() {
    rewardedAdCheckerCounter += Engine::Time::deltaTime();
    if (rewardedAdCheckerCounter < rewardedAdCheckerInterval) return;
    rewardedAdCheckerCounter -= rewardedAdCheckerInterval;
    Check();
}

// Greyed, the button still takes a press: the video request then tells the player that no video
// is ready ("whoops"), where a dead button would leave the tap unanswered.
void ButtonWatchAds::Check() {
    const bool enabled = forceEnabled || RewardedVideo::IsAvailable();
    if (canvasGroup_) canvasGroup_->alpha = enabled ? 1.0f : 0.35f;
}

}  // namespace Water::Rewards
