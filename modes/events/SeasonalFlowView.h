#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/resources/TypeRegistry.h"
#include "modes/CoveredFlowView.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
class CanvasGroup;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Water::Rewards {
class ButtonWatchAds;
}

namespace Water::Flows::Views {

// The screen of a seasonal event level: a cut-down main level screen (level title, hint button with
// its stock, buy and video faces, the countdown, the idle nudge and the hand hint; no ink bar), then a
// result that counts the win in the event's stored progress, pays the level's reward and offers the
// next level behind a 24-hour gate that a rewarded video skips. The events differ in the hooks below.
class SeasonalFlowView : public CoveredFlowView {
public:
    enum class RewardType { Coins = 0, Hints = 1, GrandPrize = 2 };
    static constexpr std::int64_t kWaitSeconds = 86400;

    static void Describe(Engine::TypeBuilder& t);

    // Screen data.
    std::string eventId;  // the registered live event whose progress this screen keeps

    // In-level HUD (beside panelGame).
    Engine::UI::Text* levelText = nullptr;
    Engine::UI::Text* hintQuantityText = nullptr;
    Engine::UI::Button* buttonHint = nullptr;  // ShowHint
    Engine::GameObject* buttonHintInventory = nullptr;
    Engine::GameObject* buttonHintBuy = nullptr;
    Engine::GameObject* buttonHintVideo = nullptr;
    Rewards::ButtonWatchAds* buttonHintWatchAds = nullptr;
    Engine::UI::Text* buttonHintPriceText = nullptr;
    Engine::GameObject* panelTimer = nullptr;
    Engine::UI::Text* panelTimerText = nullptr;
    Engine::GameObject* tutorialHandHint = nullptr;
    Engine::UI::Button* buttonHome = nullptr;   // Home
    Engine::UI::Button* buttonRetry = nullptr;  // Retry
    Engine::UI::Button* buttonShop = nullptr;   // Shop

    // Result.
    Engine::GameObject* panelResult = nullptr;
    Engine::UI::Text* resultTitleText = nullptr;
    Engine::UI::Text* resultLevelText = nullptr;
    Engine::UI::CanvasGroup* ribbonCompleted = nullptr;
    Engine::GameObject* confetti = nullptr;
    Engine::GameObject* panelRewardTitle = nullptr;
    Engine::GameObject* panelReward = nullptr;
    Engine::GameObject* rewardCoin = nullptr;
    Engine::GameObject* rewardHint = nullptr;
    Engine::GameObject* rewardGrandPrize = nullptr;
    Engine::UI::Text* rewardText = nullptr;
    Engine::GameObject* panelNextLevel = nullptr;  // the 24-hour countdown with its skip button
    Engine::UI::Text* panelNextLevelTimerText = nullptr;
    Engine::UI::Button* buttonSkipTimer = nullptr;  // NextLevel: the skip video
    Engine::UI::Button* buttonNextLevel = nullptr;  // NextLevel
    Engine::UI::Button* buttonOk = nullptr;         // the last level: home
    Engine::GameObject* tapToClose = nullptr;
    Engine::UI::Button* tapToCloseOverlay = nullptr;  // home
    std::vector<Engine::GameObject*> animatedTransforms;
    std::string soundComplete = "Sounds/Complete";

    // Per screen.
    float playerIdleDuration = 0;
    RewardType rewardType = RewardType::Coins;
    int reward = 0;

    void Awake() override;
    void Update() override;
    Dorvel::ScreenBand CoveredBand() const override;

    void Initialize() override;
    void OnCompleted() override;
    void Retry() override;
    void Home() override;

    void ShowHint();
    void Shop();
    // Next, and the skip button of the countdown: the next level once the day has passed, else the video.
    virtual void NextLevel();
    // The next level at once, or home after the last one.
    virtual void ForceNextLevel();
    // Seconds since the event's last counted win (the game clock, which the clockStartUtc setting sets).
    std::int64_t ElapsedSinceWin() const;

    std::int64_t level() const { return level_; }
    bool resultShown() const { return resultShown_; }
    bool rewardPaid() const { return rewardPaid_; }
    bool isLeaving() const { return leaving_; }

protected:
    // The event's hooks.
    virtual int& attempts() = 0;  // the class-wide retryCount
    virtual bool& userPropertiesSent() = 0;
    virtual std::string levelClass() const = 0;
    virtual std::string missionName() const = 0;      // "Valentine": the hint's purchase is "Hint_" + it + "_Event"
    virtual std::string rewardName() const = 0;       // the analytics reward name
    virtual std::string skipVideoSource() const = 0;  // empty: no skip video
    virtual std::string interstitialPlacement() const = 0;
    virtual std::string hintVideoSource() const { return "game"; }
    virtual std::string titleId() const { return "level_title"; }
    // The reward of this level (rewardType and reward).
    virtual void SetupReward();
    virtual bool IsLastLevel() const;
    // The wait before the next level applies (Winter has none).
    virtual bool HasGate() const { return true; }
    // Counts the win in the event's progress; false when the level had been counted before.
    virtual bool RecordWin();
    virtual void PayGrandPrize() {}

    void ShowHintInternal(int price);
    void UpdateButtonHint();
    virtual Engine::GameObject* DetermineResultButtons();
    // Shows Next when the gate is open, else the gate's countdown panel; returns the one shown.
    Engine::GameObject* ShowNextOrGate(bool open);
    void ClaimReward();
    void PayReward();
    // The reward is stored with the win, before the result shows (the animation then only flies it).
    virtual bool PaysOnWin() const { return false; }
    Engine::Task ResultSequence();
    // Result steps the events tell apart: what shows after the panels are set up, and what follows.
    virtual Engine::Task Reveal();
    virtual Engine::Task AfterReveal();
    Engine::Task RibbonIn();
    Engine::Task PopIn(Engine::GameObject* target, float duration = 0.3f);

    std::int64_t level_ = 0;
    std::int64_t lastHints_ = -1;
    bool resultStarted_ = false;
    bool resultShown_ = false;
    bool rewardPaid_ = false;
    bool rewardFlown_ = false;
    bool leaving_ = false;
    bool countdownRunning_ = false;

private:
    void UpdateIdleNudge();
    void UpdateGateCountdown();
    void RequestInterstitial();
    void LeaveForNextLevel();
};

}  // namespace Water::Flows::Views
