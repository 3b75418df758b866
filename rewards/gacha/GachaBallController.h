#pragma once
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeRegistry.h"
#include "rewards/common/RewardServices.h"
#include "engine/tween/Tween.h"
#include "rewards/gacha/GachaPrizes.h"

namespace Engine {
class GameObject;
class Transform;
namespace UI {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace UI
}  // namespace Engine

namespace Water::Rewards {

// The ball machine "GachaBall": the machine shakes, its balls jostle, one ball drops and pays one of
// seven equally likely prizes (GachaPrizes::BallPrize by "free_prize" "prize_type"). A rewarded video
// then doubles the prize ("ads" "double_up" = 1) or buys another go. Input is blocked while it animates.
class GachaBallController : public Engine::Component {
public:
    static constexpr const char* kSceneName = "GachaBall";
    using Reward = GachaPrize;

    // The machine of the newest "GachaBall" scene, or null.
    static GachaBallController* Instance() { return latest_.get(); }

    void GetGacha();
    void RollAgain();
    void Skip();

    Reward reward;            // the drawn prize; coins as paid (after the coin multiplier)
    bool isDoubleUp = false;  // the next video doubles the prize (true) or buys another go
    bool isSpinning = true;   // from the start until the prize sequence has ended

    Engine::UI::CanvasGroup* canvasGroup = nullptr;
    Engine::UI::Button* buttonGet = nullptr;
    Engine::UI::Button* buttonRollAgain = nullptr;
    Engine::UI::Button* buttonDoubleUp = nullptr;
    Engine::UI::Button* buttonSkip = nullptr;
    Engine::UI::RectTransform* gachaBox = nullptr;
    std::vector<Engine::UI::RectTransform*> gachaBalls;  // the first ball's height sets the jostle size
    Engine::Transform* gachaBallStartPos = nullptr;      // drop path markers
    Engine::Transform* gachaBallEndPos = nullptr;
    Engine::Transform* rewardedGachaBall = nullptr;
    Engine::UI::Image* rewardedGachaBallImage = nullptr;
    std::vector<std::string> gachaBallSprites;           // ball picture paths
    Engine::Transform* ballParent = nullptr;

    static void Describe(Engine::TypeBuilder& t);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    bool hasPaid() const { return paid_; }
    bool isDrawing() const { return drawing_; }
    int drawnIndex() const { return index_; }

private:
    Engine::Task Intro();
    Engine::Task PrizeSequence();
    Engine::Task Leave();
    void StopPrizeSequence();

    Engine::Sequence intro_;
    Engine::Coroutine prize_;
    bool drawing_ = false;   // a prize sequence runs (and holds the input blocked)
    bool paid_ = false;
    bool closed_ = false;
    RewardServices::InputHold input_;
    int index_ = -1;
    static inline Engine::WeakRef<GachaBallController> latest_;
};

}  // namespace Water::Rewards
