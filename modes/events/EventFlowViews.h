#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "modes/events/SeasonalFlowView.h"

namespace Engine {
class Sprite;
namespace UI {
class Slider;
}
}  // namespace Engine

namespace Water::Flows::Views {

// Valentine: levels 1 to 13 pay 25 coins, level 14 the cupid glass, water and pencil.
class ValentineFlowView : public SeasonalFlowView {
public:
    static inline int retryCount = 0;
    static inline bool isUserPropertiesInitialized = false;
    static void Describe(Engine::TypeBuilder& t) { SeasonalFlowView::Describe(t); }

protected:
    int& attempts() override { return retryCount; }
    bool& userPropertiesSent() override { return isUserPropertiesInitialized; }
    std::string levelClass() const override { return "valentine2019"; }
    std::string missionName() const override { return "Valentine"; }
    std::string rewardName() const override { return "event_valentine"; }
    std::string skipVideoSource() const override { return "valentine2019"; }
    std::string interstitialPlacement() const override { return "valentine"; }
    void PayGrandPrize() override;
};

// Easter: as Valentine, with the chicken skins.
class EasterFlowView : public SeasonalFlowView {
public:
    static inline int retryCount = 0;
    static inline bool isUserPropertiesInitialized = false;
    static void Describe(Engine::TypeBuilder& t) { SeasonalFlowView::Describe(t); }

protected:
    int& attempts() override { return retryCount; }
    bool& userPropertiesSent() override { return isUserPropertiesInitialized; }
    std::string levelClass() const override { return "easter2019"; }
    std::string missionName() const override { return "Easter"; }
    std::string rewardName() const override { return "event_easter"; }
    std::string skipVideoSource() const override { return eventId; }
    std::string interstitialPlacement() const override { return "easter"; }
    void PayGrandPrize() override;
};

// Winter: ten levels with hints and coins, no wait between them.
class WinterFlowView : public SeasonalFlowView {
public:
    static inline int retryCount = 0;
    static inline bool isUserPropertiesInitialized = false;
    static void Describe(Engine::TypeBuilder& t) { SeasonalFlowView::Describe(t); }
    // The reward of a winter level: 1 hint, 20 coins, 2 hints, 30 coins, 3 hints, then 40 coins.
    static void RewardOf(std::int64_t level, RewardType& type, int& amount);

protected:
    int& attempts() override { return retryCount; }
    bool& userPropertiesSent() override { return isUserPropertiesInitialized; }
    std::string levelClass() const override { return "winter2019"; }
    std::string missionName() const override { return "Winter"; }
    std::string rewardName() const override { return "event_winter"; }
    std::string skipVideoSource() const override { return ""; }
    std::string interstitialPlacement() const override { return "winter"; }
    bool HasGate() const override { return false; }
    // Paid with the win: a player who leaves the result without Next keeps it.
    bool PaysOnWin() const override { return true; }
    void SetupReward() override { RewardOf(level_, rewardType, reward); }
};

// Mooncake: 30 day levels whose best stars are stamps (stars by the ink left); 75 stamps grant nine
// skins. The mode dresses the level in the goddess theme, a new day opens a day after the newest day
// was won, and older days replay at once.
class MooncakeFlowView : public SeasonalFlowView {
public:
    static inline int retryCount = 0;
    static inline bool isUserPropertiesInitialized = false;
    static constexpr std::int64_t kLastDay = 30;
    static constexpr float kStampsForSkins = 75;
    static void Describe(Engine::TypeBuilder& t);

    // Screen data beyond the seasonal screen's.
    Engine::UI::Slider* ink = nullptr;
    Engine::UI::Text* inkText = nullptr;
    std::vector<Engine::GameObject*> inkStars;
    std::vector<Engine::UI::CanvasGroup*> stars;
    std::vector<Engine::GameObject*> starEffects;
    std::vector<Engine::GameObject*> starConfetti;  // one per star
    Engine::GameObject* windowCompleteCanvas = nullptr;  // the grand-prize window
    Engine::GameObject* windowComplete = nullptr;
    Engine::GameObject* windowCompleteConfetti = nullptr;
    Engine::UI::Button* buttonWindowCompleteClose = nullptr;
    std::string soundStar = "Sounds/Star";

    Engine::Color waterColor;
    Engine::Color pencilInkColor{0, 0, 0, 1};
    std::shared_ptr<Engine::Sprite> pencilSprite;

    int starsWon() const { return starsWon_; }
    bool granted() const { return granting_; }

    void Awake() override;
    void Initialize() override;
    void Update() override;
    void OnDestroy() override;

protected:
    int& attempts() override { return retryCount; }
    bool& userPropertiesSent() override { return isUserPropertiesInitialized; }
    std::string levelClass() const override { return "mooncake2019"; }
    std::string missionName() const override { return "Mooncake"; }
    std::string rewardName() const override { return ""; }
    std::string skipVideoSource() const override { return "mooncake2019"; }
    std::string interstitialPlacement() const override { return "mooncake"; }
    std::string hintVideoSource() const override { return "mooncake2019_hint"; }
    std::string titleId() const override { return "day_level"; }
    void SetupReward() override {}
    bool IsLastLevel() const override { return level_ >= kLastDay; }
    bool RecordWin() override;
    Engine::GameObject* DetermineResultButtons() override;
    Engine::Task Reveal() override;
    Engine::Task AfterReveal() override;

private:
    void UpdateTheme();
    void UpdateInk();
    int starsWon_ = 0;
    bool granting_ = false;
};

}  // namespace Water::Flows::Views
