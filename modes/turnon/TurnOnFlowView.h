#pragma once
#include <cstdint>

#include "engine/core/Coroutine.h"
#include "modes/CoveredFlowView.h"

namespace Engine::UI {
class Button;
class Slider;
class Text;
}  // namespace Engine::UI

namespace Water::Flows::Views {

// The Turn On screen: level number, power bar, the simulation countdown and, on a win, the lit panel:
// the level is recorded and the next one chosen, Next plays it, and the prize wheel is offered behind
// a video the player may choose to watch.
class TurnOnFlowView : public CoveredFlowView {
public:
    static void Describe(Engine::TypeBuilder& t);

    // Template references.
    Engine::UI::Text* levelText = nullptr;
    Engine::GameObject* panelTimer = nullptr;
    Engine::UI::Text* panelTimerText = nullptr;
    Engine::UI::Slider* powerBar = nullptr;
    Engine::UI::Button* buttonHome = nullptr;    // Home
    Engine::UI::Button* buttonRetry = nullptr;   // Retry
    Engine::GameObject* panelWin = nullptr;
    Engine::UI::Button* buttonNext = nullptr;    // the next level (hidden after the last)
    Engine::UI::Button* buttonPrize = nullptr;   // Gacha: the prize wheel behind a video
    Engine::UI::Button* buttonWinHome = nullptr;  // Home

    void Awake() override;
    void Initialize() override;
    void Update() override;
    void OnCompleted() override;
    void Home() override;
    void Gacha() override;

    void SetPowerMax(float max);
    void SetPower(float value);
    void UpdateTimer(float seconds);
    void HideTimer();
    void Next();

    std::int64_t level() const { return level_; }

private:
    Engine::Task WinSequence();
    std::int64_t level_ = 1;
    bool won_ = false;
    bool leaving_ = false;
};

}  // namespace Water::Flows::Views
