#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"
#include "modes/CoveredFlowView.h"

namespace Engine {
class GameObject;
namespace UI {
class CanvasGroup;
class Image;
class Slider;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Water {
class CosmeticGlass;
class CosmeticPencil;
}  // namespace Water

namespace Water::Rewards {
class ButtonWatchAds;
}

namespace Water::Flows::Views {

class FillBonusPanel;

// The screen of the main levels. In the level: the level number, the ink bar with its stars, the
// hint button with its four faces (free, from the stock, for coins, for a video), the countdown, the
// idle nudge, the hand that points at the hint after repeated failures, Home, Retry and Shop. After a
// win: the result sequence (stars recorded, offers decided, preview saved, fill bonus, stars
// revealed), then the next-level chain and the prize claims of the result panel. While the level plays,
// the rows of its controls are kept clear of the play field (a cover of the camera fit).
class MainFlowView : public CoveredFlowView {
public:
    // Failed attempts at the current main level; survives the reloads of retries.
    static inline int retryCount = 0;
    static inline bool isUserPropertiesInitialized = false;
    static void ResetRetryCounter() { retryCount = 0; }

    static void Describe(Engine::TypeBuilder& t);

    // BaseFlowView.
    void Initialize() override;
    void OnCompleted() override;
    void Home() override;
    void Retry() override;
    void Gacha() override;
    void GachaBall() override;
    virtual void GachaTutorial();

    // In the level.
    void ShowHint();
    void SkipLevel();
    void Shop();
    void Cosmetic();
    void ForceNewUX();
    void ForceLevelVariant(const std::string& variant);

    // Result.
    void ApplyStarsToLevel(int stars, float totalPlaytime);
    void UpdateResultLayout();

    // Next level and offers.
    void NextLevel();
    void ChooseLevels();
    void ShowRateUs();
    void ShowBossLevel();
    void PlayBossLevel();
    void RejectBossLevel();
    void GetFreePrize();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The rows of the game panel's controls anchored to the top and to the bottom edge, in screen
    // pixels; none once the game panel is hidden. Widgets that only point at or sit over the field on
    // purpose (the hand, the debug panel) do not count.
    Dorvel::ScreenBand CoveredBand() const override;
    // Hides the in-level controls and gives the camera back its plain fit at once, so that what is
    // placed by the camera right after (the bottle's pour) sees the view it will be drawn with.
    void HideGamePanel();

    // Read by tests and the debug panel.
    bool skipped = false;  // the debug skip: shortens the result sequence
    bool freeHint = false;
    bool showRateUs = false;
    bool showBossLevel = false;
    int bossLevel = 0;
    int freePrizeType = 0;  // Cosmetics type of the cosmetic prize
    std::string freePrizeId;
    float playtime = 0;
    float playerIdleDuration = 0;
    bool resultSequenceDone() const { return resultDone_; }
    int starsRevealed() const { return starsRevealed_; }
    FillBonusPanel* fillBonus() const { return panelFillBonus; }

    static constexpr const char* kRaceStripTemplate = "Views/RaceTrackInGame";  // laid over panelGame

    // Template references (in-level half).
    Engine::GameObject* panelResult = nullptr;
    Engine::UI::Text* levelText = nullptr;
    Engine::UI::Text* resultLevelText = nullptr;
    Engine::UI::Button* buttonHint = nullptr;
    Engine::GameObject* buttonHintFree = nullptr;
    Engine::GameObject* buttonHintInventory = nullptr;
    Engine::GameObject* buttonHintBuy = nullptr;
    Engine::GameObject* buttonHintVideo = nullptr;
    Rewards::ButtonWatchAds* buttonHintWatchAds = nullptr;
    Engine::UI::Text* buttonHintPriceText = nullptr;
    Engine::UI::Text* hintQuantityText = nullptr;
    Engine::GameObject* panelHintAndSkip = nullptr;
    Engine::UI::Button* panelHintButtonHint = nullptr;
    Engine::GameObject* panelHintPrice = nullptr;
    Engine::UI::Text* panelHintPriceText = nullptr;
    Engine::GameObject* panelHintQuantity = nullptr;
    Engine::UI::Text* panelHintQuantityText = nullptr;
    Engine::UI::CanvasGroup* panelInk = nullptr;
    Engine::UI::Slider* ink = nullptr;
    Engine::UI::Text* inkText = nullptr;
    std::vector<Engine::GameObject*> inkStars;
    Engine::GameObject* panelTimer = nullptr;
    Engine::UI::Text* panelTimerText = nullptr;
    Engine::GameObject* tutorialHandHint = nullptr;
    Engine::UI::Button* buttonHome = nullptr;
    Engine::UI::Button* buttonRetry = nullptr;
    Engine::UI::Button* buttonShop = nullptr;
    Engine::GameObject* panelCoins = nullptr;
    Engine::GameObject* panelKeys = nullptr;
    Engine::GameObject* panelNewMenu = nullptr;
    Engine::GameObject* panelDebug = nullptr;
    std::vector<Engine::UI::Button*> panelDebugButtons;  // variants a, b and c
    Engine::UI::Button* tutorialGacha = nullptr;  // the free-prize tutorial overlay

    // Template references (result half).
    Engine::UI::Text* starsText = nullptr;
    std::vector<Engine::UI::CanvasGroup*> stars;
    std::vector<Engine::GameObject*> starEffects;
    std::vector<Engine::GameObject*> confetti;
    Engine::UI::CanvasGroup* ribbonCompleted = nullptr;
    Engine::UI::Button* buttonNextLevel = nullptr;
    Engine::UI::Button* buttonRateUs = nullptr;
    Engine::UI::Button* buttonGacha = nullptr;
    Engine::UI::Button* buttonGachaBall = nullptr;
    Engine::UI::Button* buttonFreeGlass = nullptr;
    Engine::UI::Image* buttonFreeGlassImage = nullptr;
    Engine::UI::Image* buttonFreeGlassFace = nullptr;
    Engine::UI::Text* buttonFreeGlassPriceText = nullptr;
    Engine::UI::Button* buttonFreePencil = nullptr;
    Engine::UI::Image* buttonFreePencilImage = nullptr;
    Engine::UI::Text* buttonFreePencilPriceText = nullptr;
    Engine::UI::Button* buttonFreeWater = nullptr;
    Engine::UI::Button* buttonFreeInk = nullptr;
    Engine::GameObject* panelFreePrize = nullptr;
    Engine::UI::Image* panelFreePrizeWater = nullptr;
    Engine::UI::Image* panelFreePrizeGlass = nullptr;
    Engine::UI::Image* panelFreePrizeGlassFace = nullptr;
    Engine::UI::Image* panelFreePrizePencil = nullptr;
    Engine::UI::Image* panelFreePrizeInk = nullptr;
    std::vector<Engine::GameObject*> animatedTransforms;
    Engine::GameObject* panelCrossPromo = nullptr;
    Engine::GameObject* panelButtons = nullptr;
    Engine::GameObject* panelBoss = nullptr;
    Engine::GameObject* panelBossWindow = nullptr;
    Engine::UI::Text* panelBossRewardText = nullptr;
    Engine::UI::Button* panelBossNoThanks = nullptr;
    FillBonusPanel* panelFillBonus = nullptr;

    // The screen's own buttons beyond those above.
    Engine::UI::Button* buttonSkip = nullptr;  // the skip of panelHintAndSkip
    Engine::UI::Button* buttonBossPlay = nullptr;
    Engine::UI::Button* buttonResultHome = nullptr;  // the small row of the result panel
    Engine::UI::Button* buttonResultRetry = nullptr;
    Engine::UI::Button* buttonResultLevels = nullptr;
    std::string soundStar = "Sounds/Star";
    std::string soundComplete = "Sounds/Complete";

private:
    // In the level.
    void UpdateInk();
    void UpdateButtonHint();
    void UpdatePanelHintAndSkip();
    void UpdateIdleNudge();
    void UpdateNewMenuReveal();
    void ShowHintInternal(int price);
    void LogHintEvent(int price);
    void SkipLevelInternal();
    bool PendingRateUs();
    void RequestInterstitial(const std::string& tunable, bool enabledByDefault, const std::string& reason,
                             const std::string& source, const std::string& placement1, const std::string& placement2);
    Engine::Task ShowTutorialStars();

    // Result.
    Engine::Task ResultSequence();
    Engine::Task TwoStarOffer(int& starReceived, float totalPlaytime);
    Engine::Task AnswerPreview(std::string scene);
    static constexpr float kAnswerPreviewSeconds = 3.0f;  // how long a previewed answer stays up
    Engine::Task FadeAndPreview();
    void DecideRateUs(std::int64_t level);
    void DecideBossOffer(std::int64_t level);
    void ChooseFreePrize();
    void ChooseCosmeticPrize(int rotationType);
    void ShowGlassPrize(const std::vector<const CosmeticGlass*>& candidates);
    void ShowPencilPrize(const std::vector<const CosmeticPencil*>& candidates);
    Engine::Task RevealStars(int count);
    Engine::Task PopInButtons();
    void Wobble(Engine::GameObject* button);

    // Next level.
    Engine::Task BossPanel();
    void GoToNextLevel(std::int64_t level);

    std::int64_t lastHints_ = -1;
    std::int64_t level_ = 0;
    bool resultDone_ = false;
    bool resultStarted_ = false;
    bool skipping_ = false;
    bool leaving_ = false;  // Next, Home or a reload is under way: further presses do nothing
    int starsRevealed_ = 0;
    bool freePrize_ = false;
    bool fillBonusRuns_ = false;
    Engine::UI::Button* freePrizeButton_ = nullptr;
    bool freePrizeClaimed_ = false;
    float inkPanelAlpha_ = 1;
    std::vector<Engine::Tween> wobbles_;
};

}  // namespace Water::Flows::Views
