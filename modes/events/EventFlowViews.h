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

// The names that tell one seasonal event's screen from another, where its levels, analytics and ads
// name it. Empty skipVideoSource: the event has no skip video.
struct SeasonalNames {
    const char* levelClass;             // the game class of the event's levels
    const char* missionName;            // "Valentine": the hint's purchase is "Hint_" + it + "_Event"
    const char* rewardName;             // the analytics reward name
    const char* skipVideoSource;        // the source of the gate's skip video
    const char* interstitialPlacement;  // the placement of the interstitial before the next level
    const char* hintVideoSource = "game";
    const char* titleId = "level_title";  // the level title's text id
};

// A seasonal event's screen: its names, and the attempts and analytics flag that each event keeps for
// itself across the reloads of its retries.
template <const SeasonalNames& Names>
class SeasonalEventView : public SeasonalFlowView {
public:
    static inline int retryCount = 0;
    static inline bool isUserPropertiesInitialized = false;

protected:
    int& attempts() override { return retryCount; }
    bool& userPropertiesSent() override { return isUserPropertiesInitialized; }
    std::string levelClass() const override { return Names.levelClass; }
    std::string missionName() const override { return Names.missionName; }
    std::string rewardName() const override { return Names.rewardName; }
    std::string skipVideoSource() const override { return Names.skipVideoSource; }
    std::string interstitialPlacement() const override { return Names.interstitialPlacement; }
    std::string hintVideoSource() const override { return Names.hintVideoSource; }
    std::string titleId() const override { return Names.titleId; }
};

inline constexpr SeasonalNames kValentineNames{"valentine2019", "Valentine", "event_valentine", "valentine2019", "valentine"};
inline constexpr SeasonalNames kEasterNames{"easter2019", "Easter", "event_easter", "", "easter"};
inline constexpr SeasonalNames kWinterNames{"winter2019", "Winter", "event_winter", "", "winter"};
inline constexpr SeasonalNames kMooncakeNames{"mooncake2019", "Mooncake", "", "mooncake2019", "mooncake", "mooncake2019_hint",
                                              "day_level"};

// Valentine: levels 1 to 13 pay 25 coins, level 14 the cupid glass, water and pencil.
class ValentineFlowView : public SeasonalEventView<kValentineNames> {
protected:
    void PayGrandPrize() override;
};

// Easter: as Valentine, with the chicken skins.
class EasterFlowView : public SeasonalEventView<kEasterNames> {
protected:
    // Its skip video is named after the event's registered id.
    std::string skipVideoSource() const override { return eventId; }
    void PayGrandPrize() override;
};

// Winter: ten levels with hints and coins, no wait between them.
class WinterFlowView : public SeasonalEventView<kWinterNames> {
public:
    // The reward of a winter level: 1 hint, 20 coins, 2 hints, 30 coins, 3 hints, then 40 coins.
    static void RewardOf(std::int64_t level, RewardType& type, int& amount);

protected:
    bool HasGate() const override { return false; }
    // Paid with the win: a player who leaves the result without Next keeps it.
    bool PaysOnWin() const override { return true; }
    void SetupReward() override { RewardOf(level_, rewardType, reward); }
};

// Mooncake: 30 day levels whose best stars are stamps (stars by the ink left); 75 stamps grant nine
// skins. The mode dresses the level in the goddess theme, a new day opens a day after the newest day
// was won, and older days replay at once.
class MooncakeFlowView : public SeasonalEventView<kMooncakeNames> {
public:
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
