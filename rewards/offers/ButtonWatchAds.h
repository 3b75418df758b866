#pragma once
#include "engine/core/Component.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine::UI {
class CanvasGroup;
}  // namespace Engine::UI

namespace Water::Rewards {

// Put on a video button: greys it out (alpha 0.35) while no rewarded video is ready, checking every
// `rewardedAdCheckerInterval` seconds. It stays pressable, so the request can say why nothing plays.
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
    Engine::UI::CanvasGroup* canvasGroup_ = nullptr;
};

}  // namespace Water::Rewards
