#include "rewards/offers/ButtonWatchAds.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "rewards/offers/RewardedVideo.h"

namespace Water::Rewards {

void ButtonWatchAds::Describe(Engine::TypeBuilder& t) {
    t.Field("rewardedAdCheckerInterval", &ButtonWatchAds::rewardedAdCheckerInterval);
    t.Field("forceEnabled", &ButtonWatchAds::forceEnabled);
}

void ButtonWatchAds::Start() {
    button_ = gameObject()->GetComponent<Engine::UI::Button>();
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

void ButtonWatchAds::Check() {
    const bool enabled = forceEnabled || RewardedVideo::IsAvailable();
    if (button_) button_->SetInteractable(enabled);
    if (canvasGroup_) {
        canvasGroup_->interactable = enabled;
        canvasGroup_->alpha = enabled ? 1.0f : 0.35f;
    }
}

}  // namespace Water::Rewards
