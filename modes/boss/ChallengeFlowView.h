#pragma once
#include <cstdint>
#include <string>

#include "modes/boss/LivesFlowView.h"

namespace Water::Rewards {
class ButtonWatchAds;
}

namespace Water::Flows::Views {

// The screen of a challenge ladder level: 3 lives (5 after the hub's retry video), a revive video
// every time they run out, the hint button, and on a win the reward paid by Continue, after which
// the player is back on the "Challenges" screen.
class ChallengeFlowView : public LivesFlowView {
public:
    static constexpr int FreeAttempt = 3;
    static constexpr int RVAttempt = 5;

    static void ResetLives(bool isRetrying);
    static void ResetRetryCounter();

    static void Describe(Engine::TypeBuilder& t);

    // Template references.
    Engine::GameObject* buttonHintInventory = nullptr;
    Engine::GameObject* buttonHintVideo = nullptr;
    Rewards::ButtonWatchAds* buttonHintWatchAds = nullptr;
    Engine::UI::Text* buttonHintQuantityText = nullptr;
    Engine::UI::Button* buttonHint = nullptr;      // ShowHint
    Engine::UI::Button* buttonContinue = nullptr;  // Continue: the only way to BackToChallenge
    std::string soundComplete = "Sounds/Complete";

    // Per screen.
    int rewardCoins = 0;
    bool shouldShowPreciseTutorial = false;
    bool hasClaimedReward = false;
    std::int64_t lastHints = -1;
    bool skipped = false;

    void Awake() override;
    void Initialize() override;
    void Update() override;
    void OnCompleted() override;
    void Retry() override;
    // On the result, leaving collects the reward (Continue); before, the base Home.
    void Home() override;

    void WatchRetryRewardedVideo() override;
    void Continue();
    void ShowHint();

protected:
    Lives& lives() override;
    bool closeOnlyBeforeSimulation() const override { return false; }

private:
    void RefreshHintButtons();
    void ShowHintInternal(int price);
    void BackToChallenge();
    Engine::Task ReviveOffer();
    Engine::Task ResultSequence();
    Engine::Task PayOut();
    bool resultShown_ = false;
    bool leaving_ = false;
};

}  // namespace Water::Flows::Views
