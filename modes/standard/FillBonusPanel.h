#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "economy/currency/PanelCurrency.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/resources/TypeRegistry.h"
#include "rewards/fill/FillBonusStore.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Water::Flows::Views {

class MainFlowView;

// The fill bonus step of the main result: real drops poured into a bottle (a world piece with
// colliders), the percentage counted up, the level reward paid, then either more coins for a video
// (bottle not full) or the bottle's prize (a water skin, or coins when none is left to win).
class FillBonusPanel : public Engine::Component {
public:
    // Template references (interface half; the bottle is the world template `bottleTemplate`).
    Engine::GameObject* panelFillBonusPanelText = nullptr;
    Engine::UI::Text* panelFillBonusText = nullptr;
    Engine::GameObject* panelFillBonusCoinMarker = nullptr;
    Engine::UI::Button* panelFillBonusButtonClaimCoins = nullptr;
    Engine::UI::Button* panelFillBonusButtonClaimCoinsDecline = nullptr;
    Engine::UI::Text* panelFillBonusButtonClaimCoinsText = nullptr;
    Engine::UI::Button* panelFillBonusButtonClaim = nullptr;
    Engine::UI::Button* panelFillBonusButtonClaimFirstTime = nullptr;
    Engine::UI::Button* panelFillBonusDontGetReward = nullptr;
    Engine::GameObject* panelFillBonusBottleConfetti = nullptr;
    Engine::GameObject* panelFillBonusPanelConfetti = nullptr;
    Engine::UI::Text* panelFillBonusRewardText = nullptr;  // what a full bottle pays in coins
    Engine::GameObject* panelFillBonusRewardCoins = nullptr;  // the coin prize, shown when no water is left to win
    Engine::UI::Image* panelFillBonusRewardWater = nullptr;   // the water prize, in the won water's colour once known
    std::string bottleTemplate = "Items/Result/FillBottle";
    Engine::Vec2 bottlePosition{0, -2.2f};  // world position of the bottle's inner floor
    // World height of the pour point above the view's centre; 0: the top of the view. A pour from
    // just above the neck keeps the stream inside the bottle instead of splashing off its lip.
    float pourHeight = 0;
    std::string soundFillBonus = "Sounds/FillBonusTick";
    std::string soundComplete = "Sounds/Complete";
    std::string soundPour = "Sounds/FillBonusPour";
    float claimAnswerTimeout = 30;  // seconds a reward popup may stay silent before the panel closes itself

    // Pays the level reward into the wallet with the win, so that the save written with the stars
    // holds it; the coin counter keeps it back until Run flies it in.
    void PayLevelReward();
    // Runs the whole step for a first win of the level; ends once the panel is closed.
    Engine::Task Run(std::int64_t level, bool skipped);
    // The screen that runs the panel's timed steps while the panel itself is hidden.
    void SetScreen(MainFlowView* screen) { screen_ = screen; }

    // Buttons.
    void ClaimFillBonusReward();
    void ClaimLevelReward();
    void HidePanelFillBonus();
    void DeclineCoins() { HidePanelFillBonus(); }

    // Read by tests.
    const Rewards::FillBonusStore::Fill& fill() const { return fill_; }
    int currentFill() const { return currentFill_; }
    int dropsSpawned() const { return dropsSpawned_; }
    int completeSounds() const { return completeSounds_; }
    bool isShown() const { return shown_; }
    bool isFillBonusClaimed = false;
    bool isFillBonusRVClaimed = false;
    std::string fillBonusWaterReward;

    static void Describe(Engine::TypeBuilder& t);
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ChooseWaterReward();
    void ShowPrize();
    void PreFill(int drops, Engine::Vec2 start);
    void SpawnDrop(Engine::Vec2 at);
    void SetPercent(int percent);
    void PopIn(Engine::GameObject* go, bool unscaled = false);
    void PopIn(Engine::Component* c, bool unscaled = false) { PopIn(c ? c->gameObject() : nullptr, unscaled); }
    Engine::Task HideAfter(float delay);
    void DestroyBottle();
    void FlyCoins(int amount, Engine::Vec2 from);
    int levelRewardPaid_ = 0;                                 // paid with the win, not flown in yet
    std::shared_ptr<PanelCurrency::Flight> levelRewardHeld_;  // keeps it off the coin counter meanwhile
    Engine::Component* Host();

    MainFlowView* screen_ = nullptr;
    Rewards::FillBonusStore::Fill fill_;
    int currentFill_ = 0;
    int dropsSpawned_ = 0;
    int completeSounds_ = 0;
    bool shown_ = false;
    bool hiding_ = false;
    bool waitingForPopup_ = false;
    bool popupSeen_ = false;
    double popupDeadline_ = 0;
    float declineTimer_ = 0;
    Engine::WeakRef<Engine::GameObject> bottle_;  // a scene object of its own: it may go first
    Engine::Random random_{0x5eed};
};

}  // namespace Water::Flows::Views
