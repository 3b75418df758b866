/*
 * Runs the mode's screen from level start to leaving. Initialize fixes the level number and resets
 * the widgets, the flow then pushes power in through SetPowerMax and SetPower, and Update decides
 * whether the countdown shows. OnCompleted stores the result before WinSequence reveals the panel.
 * Two flags are set once and not lowered here: won_ stops Retry and a second completion, and
 * leaving_ lets only one of Next and Home go through.
 */
#include "modes/turnon/TurnOnFlowView.h"

#include <algorithm>
#include <cmath>

#include "economy/wallet/FreePrize.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "modes/standard/MainServices.h"
#include "modes/standard/ScreenObjects.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/LevelDirectory.h"
#include "puzzle/level/LevelNavigation.h"
#include "puzzle/level/SpawnedObjects.h"
#include "rewards/challenges/ChallengesController.h"

namespace Water::Flows::Views {

using namespace ScreenObjects;

namespace {

// At least 1, so that an empty catalog still gives "1/1" and a valid upper bound for the chosen
// level.
int LevelCount() { return std::max(1, LevelDirectory::Instance()->catalog().GetLevelCount("turn_on")); }

}  // namespace

void TurnOnFlowView::Describe(Engine::TypeBuilder& t) {
    CoveredFlowView::Describe(t);
    using V = TurnOnFlowView;
    t.Field("levelText", &V::levelText).Field("panelTimer", &V::panelTimer).Field("panelTimerText", &V::panelTimerText);
    t.Field("powerBar", &V::powerBar).Field("buttonHome", &V::buttonHome).Field("buttonRetry", &V::buttonRetry);
    t.Field("panelWin", &V::panelWin).Field("buttonNext", &V::buttonNext).Field("buttonPrize", &V::buttonPrize);
    t.Field("buttonWinHome", &V::buttonWinHome);
}

void TurnOnFlowView::Awake() {
    if (buttonHome) buttonHome->onClick.AddListener(this, [this] { Home(); });
    // Ignored after the win, when the result is already recorded and the win panel is on its way.
    if (buttonRetry) buttonRetry->onClick.AddListener(this, [this] { if (!won_) Retry(); });
    if (buttonNext) buttonNext->onClick.AddListener(this, [this] { Next(); });
    if (buttonPrize) buttonPrize->onClick.AddListener(this, [this] { Gacha(); });
    if (buttonWinHome) buttonWinHome->onClick.AddListener(this, [this] { Home(); });
}

void TurnOnFlowView::Initialize() {
    GameController* game = GameController::Instance();
    // Without a controller the statically kept selection stands in for the current level.
    level_ = game ? game->CurrentLevel() : GameController::selectedLevel();
    if (levelText) levelText->SetText(std::to_string(level_) + "/" + std::to_string(LevelCount()));
    if (powerBar) powerBar->SetValueWithoutNotify(0);
    SetActive(panelTimer, false);
    SetActive(panelWin, false);
}

void TurnOnFlowView::SetPowerMax(float max) {
    // The flow calls this on each update, so the slider is touched only when the maximum differs;
    // a total of 0 leaves the old maximum in place.
    if (powerBar && powerBar->maxValue() != max && max > 0) powerBar->SetMaxValue(max);
}

void TurnOnFlowView::SetPower(float value) {
    if (powerBar) powerBar->SetValueWithoutNotify(value);
}

void TurnOnFlowView::Update() {
    GameController* game = GameController::Instance();
    LevelController* level = LevelController::Instance();
    // The countdown shows only for the tail of a running simulation. With a minimum reset duration
    // of 5, it is hidden at 5.1 seconds left and shown at 5.
    if (game && level && level->isSimulated() && !level->isFinished() && game->TimeRemaining() <= game->SimulationMinResetDuration())
        UpdateTimer(game->TimeRemaining());
    else
        HideTimer();
}

void TurnOnFlowView::UpdateTimer(float seconds) {
    SetActive(panelTimer, true);
    // Rounded up, so 2.1 seconds reads 3 and 0 appears only when the time is used up; negative
    // time reads 0 as well.
    if (panelTimerText) panelTimerText->SetText(std::to_string(static_cast<int>(std::ceil(std::max(0.0f, seconds)))));
}

void TurnOnFlowView::HideTimer() { SetActive(panelTimer, false); }

void TurnOnFlowView::OnCompleted() {
    if (won_) return;
    won_ = true;
    // The level is won for good and the next one is the class's current level.
    LevelProgress& progress = LevelDirectory::Instance()->progress();
    progress.CompleteLevel("turn_on", level_, 1, 0);
    // Capped at the last level: with 30 levels, winning level 30 chooses 30 again, not 31.
    progress.ChooseLevel("turn_on", std::min<std::int64_t>(level_ + 1, LevelCount()));
    // Saved before the sequence starts, so leaving during its pause does not lose the win.
    MainServices::SaveProgress();
    StartCoroutine(WinSequence());
}

// Input is off for the one-second pause and must be back on before the panel shows, as the player
// needs its buttons.
Engine::Task TurnOnFlowView::WinSequence() {
    MainServices::DisableInput();
    co_await Engine::Wait::For(1.0f);
    MainServices::EnableInput();
    SetActive(buttonNext, level_ < LevelCount());
    SetActive(buttonPrize, Engine::SceneManager::CanLoad("Gacha"));
    SetActive(panelWin, true);
}

void TurnOnFlowView::Next() {
    if (leaving_ || level_ >= LevelCount()) return;
    leaving_ = true;
    const std::int64_t next = level_ + 1;
    MainServices::DisableInput();
    // The callback captures only the number, so it does not depend on this view still existing
    // when the fade ends.
    MainServices::FadeShow([next] {
        MainServices::EnableInput();
        SpawnedObjects::Clear();
        LevelNavigation::ReloadGameScene("turn_on", next);
    });
}

void TurnOnFlowView::Gacha() {
    BaseFlowView::Gacha();
    if (!Engine::SceneManager::CanLoad("Gacha")) return;
    GameController* game = GameController::Instance();
    // The view may be gone by the time the video ends. The prize is granted either way; only
    // hiding the button needs the view.
    Engine::WeakRef<TurnOnFlowView> self(this);
    MainServices::ShowRewardedAd({game ? game->CurrentLevelID() : "", "gacha", "gacha", 1, "turn_on", "gacha", "gacha", level_}, [self] {
        AddLong("tracker_spinwheel_watch");
        if (TurnOnFlowView* view = self.get()) SetActive(view->buttonPrize, false);
        FreePrize::NewGacha();
    });
}

void TurnOnFlowView::Home() {
    if (leaving_) return;
    leaving_ = true;
    // Set before the base call, which does the leaving, and only when a previous scene is
    // recorded.
    if (!GameController::previousScene.empty()) Rewards::ChallengesController::tabTarget = 4;
    BaseFlowView::Home();
}

}  // namespace Water::Flows::Views
