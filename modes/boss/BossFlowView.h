#pragma once
#include "modes/boss/LivesFlowView.h"

namespace Dorvel {
class RouletteController;
}

namespace Water::Flows::Views {

// The screen of a boss level: a run of lives ("BossLevel_FreeRetry" + 1), one revive by video, then
// game over; a win shows the result with a roulette whose multiplier a second video pays, and the
// player returns to the current main level.
class BossFlowView : public LivesFlowView {
public:
    // Starts a boss run (the boss offer calls it before it loads the level).
    static void ResetLives();
    static void ResetRetryCounter();
    // Multiplier of a roulette index: 2, 3, 4, 3, 2; any other index 1.
    static int MultiplierOf(int index);

    static void Describe(Engine::TypeBuilder& t);

    // Template references.
    Engine::GameObject* panelRetryRVWindow = nullptr;
    Engine::GameObject* panelResultWindow = nullptr;
    Dorvel::RouletteController* panelResultRoulette = nullptr;
    Engine::UI::Text* panelResultGetText = nullptr;
    Engine::GameObject* panelResultNoThanks = nullptr;
    Engine::UI::Button* buttonResultMultiplier = nullptr;  // ClaimRewardMultiplier
    Engine::UI::Button* buttonResultNoThanks = nullptr;    // RejectRewardMultiplier
    Engine::GameObject* panelGameOver = nullptr;
    Engine::GameObject* panelGameOverWindow = nullptr;
    Engine::UI::Button* buttonGameOverHome = nullptr;      // the way out of game over

    // Per screen.
    bool isBackToClassic = false;
    int bossReward = 0;
    int currentMultiplier = 1;
    bool watchedMultiplierRV = false;

    void Awake() override;
    void Initialize() override;
    void OnCompleted() override;
    void Retry() override;
    // On the result, leaving takes the plain reward (no thanks); before, the base Home.
    void Home() override;

    void WatchRetryRewardedVideo() override;
    void ClaimRewardMultiplier();
    void RejectRewardMultiplier();
    void BackToClassic();

protected:
    Lives& lives() override;
    bool closeOnlyBeforeSimulation() const override { return true; }

private:
    void OnRouletteIndex(int index);
    Engine::Task ReviveOffer();
    Engine::Task ResultSequence();
    Engine::Task PayOut(int amount);
    Engine::Coroutine payOut_;
    bool resultStarted_ = false;
};

}  // namespace Water::Flows::Views
