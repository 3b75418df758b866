#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/resources/TypeRegistry.h"
#include "foundation/singleton/SceneSingleton.h"
#include "rewards/challenges/ChallengeStore.h"

namespace Dorvel {
class TabGroup;
}
namespace Engine {
class GameObject;
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Water::Rewards {

class ChallengesItem;

// The challenges hub of the scene "Challenges", over the home screen: five tabs (the ladder, Zed'u
// Zizor, Vovude Cup, Precise, Turn On), the ladder's tiles with buying, playing and the retry video of a failed
// rung, and the modes' panels. Every Play tests the unlock rules first; a mode this build does not
// ship says so instead of starting.
class ChallengesController : public Dorvel::SceneSingleton<ChallengesController> {
public:
    static constexpr const char* kSceneName = "Challenges";
    static inline int tabTarget = 0;                  // the tab the next opening shows; reset once used
    static inline std::string previousScene = "Main";  // "Main" or "Game": where Home returns

    // Filled by the modes: the challenge level's lives before a start (true: after the retry video),
    // and the Precise run's reset.
    static inline std::function<void(bool isRetrying)> resetLives;
    static inline std::function<void()> resetPrecise;

    static void Describe(Engine::TypeBuilder& t);

    Dorvel::TabGroup* tabGroup = nullptr;
    Engine::GameObject* badgeChallenge = nullptr;
    Engine::GameObject* badgeZeduZizor = nullptr;
    Engine::GameObject* badgeVovude = nullptr;
    Engine::GameObject* badgePrecise = nullptr;
    Engine::GameObject* challengeContent = nullptr;
    std::string challengeItem = "Views/ChallengesItem";  // the tile template
    Engine::GameObject* challengePanelProgress = nullptr;
    Engine::UI::Image* challengePanelProgressFill = nullptr;
    Engine::GameObject* zeduZizorPanelLockedPart1 = nullptr;
    Engine::GameObject* zeduZizorPanelLockedPart2 = nullptr;
    Engine::GameObject* zeduZizorPanelLockedPart3 = nullptr;
    Engine::GameObject* zeduZizorBadgePart1 = nullptr;
    Engine::GameObject* zeduZizorBadgePart2 = nullptr;
    Engine::GameObject* zeduZizorBadgePart3 = nullptr;
    Engine::GameObject* vovudePanelProgress = nullptr;
    Engine::UI::Text* vovudePanelProgressText = nullptr;
    Engine::GameObject* vovudePanelUnlocked = nullptr;
    Engine::UI::Text* vovudeScoreText = nullptr;
    Engine::UI::Image* vovudeGlass = nullptr;
    Engine::UI::Image* vovudeFace = nullptr;
    Engine::UI::Image* vovudeWater = nullptr;
    Engine::GameObject* precisePanelLocked = nullptr;
    Engine::UI::Text* precisePanelLockedText = nullptr;
    Engine::GameObject* precisePanelUnlocked = nullptr;
    Engine::UI::Text* precisePanelScoreText = nullptr;
    Engine::UI::Text* turnOnProgressText = nullptr;  // the Turn On tab's "Level n/count"
    // Buttons.
    Engine::UI::Button* buttonHome = nullptr;
    Engine::UI::Button* buttonZeduZizorPart1 = nullptr;
    Engine::UI::Button* buttonZeduZizorPart2 = nullptr;
    Engine::UI::Button* buttonZeduZizorPart3 = nullptr;
    Engine::UI::Button* buttonVovudePlay = nullptr;
    Engine::UI::Button* buttonPrecisePlay = nullptr;
    Engine::UI::Button* buttonTurnOnPlay = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;

    void tabGroup_onTabChanged(int tabIndex);
    void ShowEquippedGlass();
    void ShowPart(Engine::GameObject* lockPanel, Engine::UI::Button* button, bool unlocked);
    void UpdateBadges();
    void Home();
    void LoadGame();
    void InitLevel(const std::string& levelClass);
    void PlayZeduZizor(std::int64_t level, int part);
    void PlayZeduZizorPart1() { PlayZeduZizor(1, 1); }
    void PlayZeduZizorPart2() { PlayZeduZizor(11, 2); }
    void PlayZeduZizorPart3() { PlayZeduZizor(16, 3); }
    void PlayDontDropMe();
    void PlayVovudeGlass();
    void PlayPrecise();
    // The current Turn On level (level 1 once past the last); Turn On has no unlock rule.
    void PlayTurnMeOn();

    const std::vector<ChallengesItem*>& tiles() const { return tiles_; }
    // Where a tile's Failed retry video goes (tests replace the ad service through RewardedVideo).
    void OnTileAction(ChallengesItem* tile);

private:
    void ListLadder();
    // The game class is playable in this build; otherwise the "coming soon" box shows.
    bool Shipped(const std::string& levelClass, const std::string& titleId);
    std::vector<ChallengesItem*> tiles_;
    bool leaving_ = false;
};

}  // namespace Water::Rewards
