#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/resources/TypeRegistry.h"
#include "modes/boss/Lives.h"
#include "modes/CoveredFlowView.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Water::Flows::Views {

// What the screens of the levels played with hearts share (boss and challenge levels): the heart row,
// the countdown (the camera keeps the field clear of the HUD's rows), the HUD's close and retry, the revive panel's give-up, the result panel's reward text.
// Every failure and time-out comes here as the level session's custom retry and spends a life.
class LivesFlowView : public CoveredFlowView {
public:
    static void Describe(Engine::TypeBuilder& t);

    // Template references.
    Engine::GameObject* panelTimer = nullptr;
    Engine::UI::Text* panelTimerText = nullptr;
    Engine::UI::Text* levelText = nullptr;
    Engine::UI::Button* buttonClose = nullptr;  // the HUD's Home
    Engine::UI::Button* buttonRetry = nullptr;  // the HUD's retry: ButtonRetry_OnClick
    Engine::UI::Button* buttonShop = nullptr;
    Engine::GameObject* panelLives = nullptr;   // the heart row; slots are made under it
    std::string heartSlot = "Views/HeartSlot";  // template of one slot; its first child is the filled heart
    Engine::GameObject* panelRetryRV = nullptr;
    Engine::UI::Text* panelRetryRVText = nullptr;
    Engine::GameObject* panelRetryRVGiveUp = nullptr;
    Engine::UI::Button* buttonRetryRVWatch = nullptr;   // WatchRetryRewardedVideo
    Engine::UI::Button* buttonRetryRVGiveUp = nullptr;  // SkipRevive
    Engine::GameObject* panelResult = nullptr;
    Engine::UI::Text* panelResultRewardText = nullptr;

    Engine::GameObject* firstHeartIcon = nullptr;  // the filled heart of slot 0
    bool forceHideTimer = false;  // the countdown stays hidden while a revive or game-over panel is up

    void Initialize() override;
    void Awake() override;
    void Update() override;

    // The HUD retry: spends a life only while one is left.
    void ButtonRetry_OnClick();
    virtual void WatchRetryRewardedVideo() = 0;
    // Gives up after the lives ran out: saves and leaves the level.
    void SkipRevive();
    void Shop();
    void Cosmetic();

    const std::vector<Engine::GameObject*>& heartSlots() const { return heartSlots_; }
    // Filled hearts shown in the row.
    int heartsShown() const;
    // The lives ran out and the screen waits on its revive or game-over panel.
    bool isOutOfLives() const { return outOfLives_; }

protected:
    virtual Lives& lives() = 0;
    // Boss levels may be left only before the water runs; challenge levels whenever no countdown shows.
    virtual bool closeOnlyBeforeSimulation() const = 0;
    // Spends a life; false when none was left to play with (the revive or game-over panel comes next).
    bool SpendLife();
    // The revive panel's give-up button shows after 1.25 s, growing in.
    Engine::Task RevealGiveUp();
    // The reload after a paid revive: the failure that emptied the row was counted already.
    void ReloadAfterRevive(int newLives);
    std::int64_t levelNumber() const { return level_; }
    // Blocks input for a pay-out; false when one was already under way.
    bool BeginPayOut();

    std::int64_t level_ = 0;
    bool outOfLives_ = false;
    bool payingOut_ = false;

private:
    void BuildHearts();
    std::vector<Engine::GameObject*> heartSlots_;
};

}  // namespace Water::Flows::Views
