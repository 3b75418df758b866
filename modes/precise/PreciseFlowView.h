#pragma once
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "modes/ReviveFlowView.h"

namespace Engine::UI {
class Text;
}

namespace Water::Flows::Views {

// The Precise screen: glass number, life icons, the tutorial hand, the 3-2-1 countdown and the revive
// panel. A win pays 5 coins and loads the next glass; after the last glass the run is over and the
// challenges screen opens. Leaving asks first.
class PreciseFlowView : public ReviveFlowView {
public:
    static constexpr int kCoinsPerGlass = 5;
    static inline int retryCount = 0;  // attempts at the current glass; the mission attempt is this + 1

    static void ResetRetryCounter() { retryCount = 0; }
    static void Describe(Engine::TypeBuilder& t);

    // Template references.
    Engine::UI::Text* levelText = nullptr;
    Engine::GameObject* panelTimer = nullptr;
    Engine::UI::Text* panelTimerText = nullptr;
    std::vector<Engine::GameObject*> activeLives;

    Engine::Vec2 glassPosition;  // the glass's screen point, where the coins fly from

    void Initialize() override;
    void OnCompleted() override;
    void Home() override;
    void Retry() override;

    void UpdateTimer(float seconds);
    void HideTimer();
    void ShowRevive();
    void Revive() override;
    void SkipRevive() override;

    static bool IsInterstitialEnabled();
    static bool CanShowInterstitial();
    void TryToShowInterstitial();

    // A mission event ("missionStarted", "missionFailed", "missionCompleted") of the current glass.
    void SendMission(const std::string& event) const;
    bool isLeaving() const { return leaving_; }

private:
    Engine::Task ResultSequence();
    void Leave();
    bool resultStarted_ = false;
    bool leaving_ = false;
};

}  // namespace Water::Flows::Views
