#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/resources/TypeRegistry.h"
#include "puzzle/level/BaseFlowView.h"

namespace Engine {
class GameObject;
}
namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI
namespace Water {
class InkUI;
}

namespace Water::Flows::Views {

// The screen of a Zed'u Zizor level: level number, countdown, the hint video (labels on the pieces),
// and on a win the result with its coins (raised by a bonus video after a hint), or the ink panels
// of levels 10 and 20; the next-level step respects the ladder's part gates.
class DontDropFlowView : public BaseFlowView {
public:
    static constexpr int LevelInkShineUnlocked = 10;
    static constexpr int LevelPart2Completed = 15;
    static constexpr int LevelInkRainbowUnlocked = 20;
    static constexpr int Part2UnlockLevelRequirement = 25;
    static constexpr int Part3UnlockLevelRequirement = 60;
    static constexpr const char* kShinyInks[3] = {"ink-shiny-blue", "ink-shiny-pink", "ink-shiny-purple"};
    static constexpr const char* kRainbowInk = "ink-rainbow";

    // Class-wide: the attempt counter and level loads since the last interstitial request.
    static inline int retryCount = 0;
    static inline int interstitialAttempt = 0;
    static void ResetRetryCounter() { retryCount = 0; }

    static void Describe(Engine::TypeBuilder& t);

    // Template references.
    Engine::GameObject* panelGame = nullptr;
    Engine::UI::Button* buttonHint = nullptr;  // the child "Button Hint" of panelGame: ShowHint
    Engine::UI::Button* buttonClose = nullptr;  // Home
    Engine::UI::Button* buttonRetry = nullptr;  // Retry
    Engine::UI::Text* levelText = nullptr;
    Engine::GameObject* panelTimer = nullptr;
    Engine::UI::Text* panelTimerText = nullptr;
    Engine::GameObject* tutorial = nullptr;
    Engine::GameObject* panelResult = nullptr;
    Engine::UI::Text* rewardText = nullptr;
    Engine::GameObject* panelReward = nullptr;
    Engine::UI::Text* bonusRewardText = nullptr;
    Engine::UI::Button* buttonWatchVideo = nullptr;  // BonusReward
    Engine::UI::Button* buttonSkip = nullptr;        // NextLevel
    Engine::UI::Button* buttonNextLevel = nullptr;   // NextLevel
    std::vector<Engine::GameObject*> resultAnimatedTransforms;
    Engine::GameObject* panelLevel10 = nullptr;
    Engine::GameObject* panelLevel10TextGetReward = nullptr;
    Engine::GameObject* panelLevel10TextNextLevel = nullptr;
    Engine::UI::Button* panelLevel10ButtonGetReward = nullptr;  // GetShineReward
    Engine::UI::Button* panelLevel10ButtonNextLevel = nullptr;  // NextLevel
    InkUI* panelLevel10RewardInk1 = nullptr;
    InkUI* panelLevel10RewardInk2 = nullptr;
    InkUI* panelLevel10RewardInk3 = nullptr;
    std::vector<Engine::GameObject*> panelLevel10AnimatedTransforms;
    Engine::GameObject* panelLevel20 = nullptr;
    InkUI* panelLevel20RewardInk = nullptr;
    Engine::UI::Button* panelLevel20ButtonGetReward = nullptr;  // GetRainbowReward
    std::vector<Engine::GameObject*> panelLevel20AnimatedTransforms;
    std::string soundPop = "Sounds/Pop";
    std::string soundComplete = "Sounds/Complete";

    // Per screen.
    int reward = 0;
    int bonusReward = 0;
    bool isHintShown = false;

    void Awake() override;
    void Initialize() override;
    void OnCompleted() override;
    void Home() override;
    void Retry() override;
    void OnDestroy() override;

    // Called by the rules object.
    void HideTutorial();
    void PlayPopSound();
    void UpdateTimer(float seconds);
    void HideTimer();
    void MarkHintShown() { isHintShown = true; }
    void UpdateButtonHint() {}

    // Bound to the screen's buttons.
    void ShowHint();
    void BonusReward();
    void NextLevel();
    void GetShineReward();
    void GetRainbowReward();

    bool IsInterstitialEnabled() const;
    bool CanShowInterstitial() const;
    void TryToShowInterstitial();

    bool isLeaving() const { return leaving_; }

private:
    std::int64_t Level() const;
    Engine::Task ResultSequence();
    Engine::Task InkSequence(Engine::GameObject* panel, const std::vector<Engine::GameObject*>& animated);
    Engine::Task NextLevelSequence();
    Engine::Task PopIn(const std::vector<Engine::GameObject*>& animated, bool activeOnly);
    void Reveal(Engine::GameObject* panel, bool playComplete, std::shared_ptr<bool> done);
    void InkReward();
    bool completed_ = false;
    bool leaving_ = false;
    bool nextStarted_ = false;
};

}  // namespace Water::Flows::Views
