#pragma once
#include <string>
#include <vector>

#include "engine/resources/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "foundation/actions/ActionQueue.h"
#include "foundation/singleton/SceneSingleton.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
class CanvasGroup;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Water {

class PanelCrossPromo;

// The home screen laid over the live level (tunable "HomeScreen" 1): side buttons unlocked by level
// progress, a tap-to-play prompt that hands the level to the player, and a queue that opens popup
// scenes one at a time. A scene singleton of "Main"; the home screen shows and hides it.
class NewMenuController : public Dorvel::SceneSingleton<NewMenuController> {
public:
    // Process-wide flags.
    static inline bool ShouldOfferBonusLevel = false;  // set by the main result after a bonus-earning win
    static inline bool ShouldShowDailyReward = false;
    static inline bool HasShownDailyReward = false;    // the daily-reward check ran in this process

    static constexpr const char* kFreeSpinDayKey = "nm_free_spin_day";      // long, day of the last spin
    static constexpr const char* kDailyRewardDayKey = "nm_daily_reward_day";  // long, day of the last claim

    bool IsVisible = false;  // buttons in, prompt up, drawing off
    bool isFreeSpinAvailable = false;

    // Scene values.
    Engine::UI::Button* buttonSettings = nullptr;
    Engine::UI::Button* buttonShop = nullptr;
    Engine::UI::Button* buttonCosmetic = nullptr;
    Engine::UI::Button* buttonChallenge = nullptr;
    Engine::UI::Button* buttonLevels = nullptr;
    Engine::UI::Button* buttonFreeSpin = nullptr;
    Engine::GameObject* buttonFreeSpinFreeText = nullptr;
    Engine::UI::Text* buttonFreeSpinTimerText = nullptr;
    PanelCrossPromo* crossPromo = nullptr;
    std::vector<Engine::GameObject*> buttonsLeft;   // left column, from the first
    std::vector<Engine::GameObject*> buttonsRight;  // right column, from the first
    Engine::UI::Button* tapToPlay = nullptr;        // the prompt area, also the tap target
    Engine::GameObject* tapToPlayText = nullptr;
    Engine::UI::Button* panelGDPR = nullptr;        // the consent button
    Engine::UI::CanvasGroup* canvasGroup = nullptr;

    void Show();
    void Hide();
    void TapToPlay();
    void ClaimFreeSpin();
    void RequestLoadScene(const std::string& sceneName);
    void ShowDailyReward() { RequestLoadScene("DailyReward"); }
    void UpdateFreeSpinUI();

    int queuedPopups() const { return actionQueue_.count(); }
    // Forgets the process-wide flags (a fresh run in tests).
    static void ResetRun();

    static void Describe(Engine::TypeBuilder& t);
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Wire(Engine::UI::Button* button, void (NewMenuController::*handler)());
    void WireHome(Engine::UI::Button* button, void (*handler)());
    void BuildInSequence();
    void BuildOutSequence();
    void UpdateCrossPromo();
    void CheckDailyReward();

    Dorvel::ActionQueue actionQueue_;
    Engine::Sequence inSequence_;
    Engine::Sequence outSequence_;
    bool inBuilt_ = false;
    bool outBuilt_ = false;
    bool reviewRequested_ = false;  // a review load asked for and not yet carried out
};

}  // namespace Water
