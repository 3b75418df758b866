#pragma once
#include <optional>

#include "economy/cosmetics/Cosmetics.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeRegistry.h"
#include "puzzle/level/BaseFlowView.h"
#include "rewards/common/RewardServices.h"
#include "rewards/common/SkinRewardPanel.h"

namespace Engine {
class GameObject;
class Rigidbody2D;
namespace UI {
class Button;
class CanvasGroup;
class Slider;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Water::Flows {
class BonusFlow;
}

namespace Water::Flows::Views {

// The screen of a bonus level: the marked pieces are dragged by hand (a hand shows the first one),
// the countdown, Home and a skip for a video; a win shows a gift box that opens on a skin from the
// bonus reward list the player does not own yet, or 1000 coins once all are owned. One gift per win.
class BonusFlowView : public BaseFlowView {
public:
    static constexpr int kFallbackCoins = 1000;
    static constexpr float kResultDelay = 1.0f;  // seconds from the win to the gift box

    static void Describe(Engine::TypeBuilder& t);

    // Template references.
    Engine::GameObject* panelGame = nullptr;
    Engine::UI::Text* levelText = nullptr;
    Engine::GameObject* panelTimer = nullptr;
    Engine::UI::Text* panelTimerText = nullptr;
    Engine::UI::CanvasGroup* panelInk = nullptr;
    Engine::UI::Slider* ink = nullptr;
    Engine::UI::Text* inkText = nullptr;
    Engine::UI::Button* buttonHome = nullptr;
    Engine::UI::Button* buttonSkip = nullptr;  // SkipLevel
    Engine::GameObject* panelResult = nullptr;
    Engine::GameObject* panelResultGift = nullptr;
    Engine::GameObject* panelResultLight = nullptr;
    Engine::UI::Button* panelResultButtonClaim = nullptr;  // ClaimReward
    Engine::GameObject* panelRewardSkin = nullptr;
    Engine::GameObject* panelRewardSkinWindow = nullptr;
    Rewards::SkinRewardPanel panelRewardSkinItems;  // the panelRewardSkinItem... parts
    Engine::UI::Button* panelRewardSkinButtonUse = nullptr;
    Engine::GameObject* panelRewardCoins = nullptr;
    Engine::GameObject* panelRewardCoinsWindow = nullptr;
    Engine::UI::Text* panelRewardCoinsText = nullptr;
    Engine::UI::Button* panelRewardCoinsButtonClose = nullptr;  // Home
    Engine::GameObject* tutorialDrag = nullptr;
    Engine::GameObject* tutorialDragHand = nullptr;  // placed in screen pixels over the first piece
    Engine::AudioClipRef sfxReward;

    // Per screen (made anew at every attempt).
    Engine::Vec2 lastMousePosition;  // world point of the pointer at the last pick or move
    Engine::WeakRef<Engine::Rigidbody2D> draggedObject;
    bool hasTutorialDragShown = false;

    void Initialize() override;
    void OnCompleted() override;
    // With the menu over the level, home is the current main level. On the closed gift box: opens it.
    void Home() override;

    void ClaimReward();
    void SkipLevel();
    void BonusReward() {}
    void UpdateTimer(float time);
    void HideTimer();

    // Read by tests.
    bool isWon() const { return won_; }
    bool isClaimed() const { return claimed_; }
    const std::optional<Cosmetics::SpecialReward>& gift() const { return gift_; }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    BonusFlow* rules() const;
    void UpdateDrag();
    void UpdateCountdown();
    void UpdateInk();
    void Win(float delay);
    void UseGift();
    Engine::Task ResultSequence(float delay);
    Engine::Task OpenGift();

    bool won_ = false;
    bool claimed_ = false;
    bool leaving_ = false;
    std::optional<Cosmetics::SpecialReward> gift_;
    Rewards::RewardServices::InputHold input_;
};

}  // namespace Water::Flows::Views
