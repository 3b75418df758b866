#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "foundation/host/ScreenCover.h"
#include "puzzle/level/BaseFlowView.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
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
class MainFlowView : public BaseFlowView, public Dorvel::ScreenCover {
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
    void OnEnable() override;
    void OnDisable() override;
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

    // Template references (in-level half).
    Engine::GameObject* panelGame = nullptr;
    Engine::GameObject* panelResult = nullptr;
    Engine::UI::Text* levelText = nullptr;
    Engine::UI::Text* resultLevelText = nullptr;
    Engine::GameObject* buttonHint = nullptr;
    Engine::GameObject* buttonHintFree = nullptr;
    Engine::GameObject* buttonHintInventory = nullptr;
    Engine::GameObject* buttonHintBuy = nullptr;
    Engine::GameObject* buttonHintVideo = nullptr;
    Rewards::ButtonWatchAds* buttonHintWatchAds = nullptr;
    Engine::UI::Text* buttonHintPriceText = nullptr;
    Engine::UI::Text* hintQuantityText = nullptr;
    Engine::GameObject* panelHintAndSkip = nullptr;
    Engine::GameObject* panelHintButtonHint = nullptr;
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
    Engine::GameObject* buttonHome = nullptr;
    Engine::GameObject* buttonRetry = nullptr;
    Engine::GameObject* buttonShop = nullptr;
    Engine::GameObject* panelCoins = nullptr;
    Engine::GameObject* panelKeys = nullptr;
    Engine::GameObject* panelNewMenu = nullptr;
    Engine::GameObject* panelDebug = nullptr;
    std::vector<Engine::UI::Image*> panelDebugButtons;
    Engine::GameObject* tutorialGacha = nullptr;

    // Template references (result half).
    Engine::UI::Text* starsText = nullptr;
    std::vector<Engine::UI::CanvasGroup*> stars;
    std::vector<Engine::GameObject*> starEffects;
    std::vector<Engine::GameObject*> confetti;
    Engine::UI::CanvasGroup* ribbonCompleted = nullptr;
    Engine::GameObject* buttonNextLevel = nullptr;
    Engine::GameObject* buttonRateUs = nullptr;
    Engine::GameObject* buttonGacha = nullptr;
    Engine::GameObject* buttonGachaBall = nullptr;
    Engine::GameObject* buttonFreeGlass = nullptr;
    Engine::UI::Image* buttonFreeGlassImage = nullptr;
    Engine::UI::Image* buttonFreeGlassFace = nullptr;
    Engine::UI::Text* buttonFreeGlassPriceText = nullptr;
    Engine::GameObject* buttonFreePencil = nullptr;
    Engine::UI::Image* buttonFreePencilImage = nullptr;
    Engine::UI::Text* buttonFreePencilPriceText = nullptr;
    Engine::GameObject* buttonFreeWater = nullptr;
    Engine::GameObject* buttonFreeInk = nullptr;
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
    Engine::GameObject* panelBossNoThanks = nullptr;
    FillBonusPanel* panelFillBonus = nullptr;

    // The buttons the screen listens to (wired when it is made).
    Engine::UI::Button* hintButton = nullptr;           // on buttonHint
    Engine::UI::Button* panelHintButton = nullptr;      // on panelHintButtonHint
    Engine::UI::Button* skipButton = nullptr;           // the skip of panelHintAndSkip
    Engine::UI::Button* homeButton = nullptr;
    Engine::UI::Button* retryButton = nullptr;
    Engine::UI::Button* shopButton = nullptr;
    Engine::UI::Button* nextLevelButton = nullptr;
    Engine::UI::Button* rateUsButton = nullptr;
    Engine::UI::Button* gachaButton = nullptr;
    Engine::UI::Button* gachaBallButton = nullptr;
    Engine::UI::Button* gachaTutorialButton = nullptr;  // on tutorialGacha
    std::vector<Engine::UI::Button*> freePrizeButtons;  // glass, pencil, water and ink prizes
    Engine::UI::Button* bossPlayButton = nullptr;
    Engine::UI::Button* bossNoThanksButton = nullptr;
    Engine::UI::Button* resultHomeButton = nullptr;     // the small row of the result panel
    Engine::UI::Button* resultRetryButton = nullptr;
    Engine::UI::Button* resultLevelsButton = nullptr;
    std::vector<Engine::UI::Button*> debugVariantButtons;  // variants a, b and c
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
    Engine::GameObject* freePrizeButton_ = nullptr;
    bool freePrizeClaimed_ = false;
    float inkPanelAlpha_ = 1;
    std::vector<Engine::Tween> wobbles_;
};

}  // namespace Water::Flows::Views
