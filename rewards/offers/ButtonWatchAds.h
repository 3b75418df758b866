#pragma once
#include "engine/core/Component.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine::UI {
class Button;
class CanvasGroup;
}  // namespace Engine::UI

namespace Water::Rewards {

// Put on a video button: greys it out (alpha 0.35, not interactable) while no rewarded video is
// ready, checking every `rewardedAdCheckerInterval` seconds.
class ButtonWatchAds : public Engine::Component {
public:
    float rewardedAdCheckerInterval = 0.5f;  // seconds between availability checks
    float rewardedAdCheckerCounter = 0;      // seconds since the last check
    bool forceEnabled = false;               // usable even without a ready video

    static void Describe(Engine::TypeBuilder& t);
    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    void Check();
    Engine::UI::Button* button_ = nullptr;
    Engine::UI::CanvasGroup* canvasGroup_ = nullptr;
};

}  // namespace Water::Rewards
