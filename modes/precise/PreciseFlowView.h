#pragma once
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "modes/CoveredFlowView.h"

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI

namespace Water::Flows::Views {

// The Precise screen: glass number, life icons, the tutorial hand, the 3-2-1 countdown and the revive
// panel. A win pays 5 coins and loads the next glass; after the last glass the run is over and the
// challenges screen opens. Leaving asks first.
class PreciseFlowView : public CoveredFlowView {
public:
    static constexpr int kCoinsPerGlass = 5;
    static inline int retryCount = 0;  // attempts at the current glass; the mission attempt is this + 1

    static void ResetRetryCounter() { retryCount = 0; }
    static void Describe(Engine::TypeBuilder& t);

    // Template references.
    Engine::UI::Text* levelText = nullptr;
    Engine::GameObject* panelTimer = nullptr;
    Engine::UI::Text* panelTimerText = nullptr;
    Engine::GameObject* tutorial = nullptr;
    Engine::GameObject* panelRevive = nullptr;
    std::vector<Engine::GameObject*> activeLives;
    Engine::UI::Button* buttonHome = nullptr;        // Home
    Engine::UI::Button* buttonRevive = nullptr;      // Revive
    Engine::UI::Button* buttonSkipRevive = nullptr;  // SkipRevive

    Engine::Vec2 glassPosition;  // the glass's screen point, where the coins fly from

    void Awake() override;
    void Initialize() override;
    void OnCompleted() override;
    void Home() override;
    void Retry() override;

    void HideTutorial();
    void UpdateTimer(float seconds);
    void HideTimer();
    void ShowRevive();
    void Revive();
    void SkipRevive();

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
