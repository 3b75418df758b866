#pragma once
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeRegistry.h"
#include "rewards/common/RewardServices.h"
#include "engine/tween/Tween.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
}
}  // namespace Engine

namespace Water::Rewards {

// The prize wheel "Gacha": seven sectors spun once for coins or hints (tables of GachaPrizes chosen by
// "free_prize" "prize_type"); the first spin ever lands on "tutorial_free_prize" "prize_index". After the
// prize a rewarded video doubles it ("ads" "double_up" = 1) or buys another spin. Input is blocked while
// the wheel turns and the back key waits for the skip button.
class GachaController : public Engine::Component {
public:
    static constexpr const char* kSceneName = "Gacha";

    // A daily free spin: the opener names the store key of its day and the day to store; the wheel
    // stores it together with the prize, so a spin cut off before it pays leaves the day unused.
    static inline std::string freeSpinDayKey;
    static inline std::int64_t freeSpinDay = 0;

    // The wheel of the newest "Gacha" scene, or null.
    static GachaController* Instance() { return latest_.get(); }

    void Spin();
    void SpinAgain();
    void Skip();

    float startRotation = 0;  // whole degrees 0 to 359, the wheel's random rest angle for this scene
    bool isDoubleUp = false;  // the next video doubles the prize (true) or buys another spin
    int coins = 0;            // the finished spin's coins as paid (after the coin multiplier)
    int hints = 0;
    bool isSpinning = true;   // from the start until the spin sequence has ended

    Engine::GameObject* wheel = nullptr;
    Engine::UI::Button* buttonSpin = nullptr;
    Engine::UI::Button* buttonSpinAgain = nullptr;
    Engine::UI::Button* buttonDoubleUp = nullptr;
    Engine::UI::Button* buttonSkip = nullptr;
    Engine::AudioClipRef soundSpin;  // the tick, every 50 degrees turned

    static void Describe(Engine::TypeBuilder& t);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool hasPaid() const { return paid_; }
    int sector() const { return sector_; }

private:
    Engine::Task SpinSequence();
    Engine::Task ShowAfterPrize(Engine::UI::Button* next);

    bool spinStarted_ = false;
    bool paid_ = false;
    bool closed_ = false;
    RewardServices::InputHold input_;
    int sector_ = -1;
    std::string dayKey_;
    std::int64_t day_ = 0;
    Engine::Tween spinTween_;
    static inline Engine::WeakRef<GachaController> latest_;
};

}  // namespace Water::Rewards
