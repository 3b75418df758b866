/*
 * Runs the main level screen during play and handles the ways out of it. Awake connects the
 * buttons, Initialize sets the screen up for the current level, and Update then refreshes ink,
 * stars, hints and timer until the level is completed or skipped. A hint is paid for in ShowHint
 * and carried out in ShowHintInternal, which can turn into a skip. Two flags guard the exits:
 * leaving_ stops a second Home or Retry, and skipping_ stops play and the normal result. Playtime
 * and retryCount gathered here feed the stored progress and the help offered on a later attempt.
 */
#include "modes/standard/MainFlowView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/host/CameraEx.h"
#include "foundation/localization/Localization.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"
#include "foundation/ui/ClickWiring.h"
#include "modes/standard/FillBonusPanel.h"
#include "modes/standard/LevelHud.h"
#include "modes/standard/MainFlowLinks.h"
#include "modes/standard/ScreenObjects.h"
#include "modes/standard/MainServices.h"
#include "modes/standard/MainTunables.h"
#include "rewards/chest/PanelKeys.h"
#include "monetisation/analytics/AdjustExtension.h"
#include "monetisation/analytics/AppAnalytics.h"
#include "monetisation/analytics/DDNAExtension.h"
#include "monetisation/analytics/Tracker.h"
#include "puzzle/drawing/DrawController.h"
#include "puzzle/items/Metadata.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/LevelDirectory.h"
#include "rewards/offers/ButtonWatchAds.h"

namespace Water::Flows {

// One shared object, built on first use, through which this screen reaches the menu, shop and
// race. An entry may be empty, so callers test it before calling. As the object is static, a
// reference to it stays valid across coroutine waits.
MainFlowLinks& MainFlowLinks::Get() {
    static MainFlowLinks links;
    return links;
}

}  // namespace Water::Flows

namespace Water::Flows::Views {

using Dorvel::SecurePrefs;
using Engine::GameObject;
using namespace ScreenObjects;

// Pairs each name with the member that carries it, so the engine can reach the fields by name. A
// field can still be null, which is why the code tests widgets before using them.
void MainFlowView::Describe(Engine::TypeBuilder& t) {
    using V = MainFlowView;
    t.Field("panelGame", &V::panelGame).Field("panelResult", &V::panelResult).Field("levelText", &V::levelText);
    t.Field("resultLevelText", &V::resultLevelText).Field("buttonHint", &V::buttonHint);
    t.Field("buttonHintFree", &V::buttonHintFree).Field("buttonHintInventory", &V::buttonHintInventory);
    t.Field("buttonHintBuy", &V::buttonHintBuy).Field("buttonHintVideo", &V::buttonHintVideo);
    t.Field("buttonHintWatchAds", &V::buttonHintWatchAds).Field("buttonHintPriceText", &V::buttonHintPriceText);
    t.Field("hintQuantityText", &V::hintQuantityText).Field("panelHintAndSkip", &V::panelHintAndSkip);
    t.Field("panelHintButtonHint", &V::panelHintButtonHint).Field("panelHintPrice", &V::panelHintPrice);
    t.Field("panelHintPriceText", &V::panelHintPriceText).Field("panelHintQuantity", &V::panelHintQuantity);
    t.Field("panelHintQuantityText", &V::panelHintQuantityText).Field("panelInk", &V::panelInk).Field("ink", &V::ink);
    t.Field("inkText", &V::inkText).Field("inkStars", &V::inkStars).Field("panelTimer", &V::panelTimer);
    t.Field("panelTimerText", &V::panelTimerText).Field("tutorialHandHint", &V::tutorialHandHint);
    t.Field("buttonHome", &V::buttonHome).Field("buttonRetry", &V::buttonRetry).Field("buttonShop", &V::buttonShop);
    t.Field("panelCoins", &V::panelCoins).Field("panelKeys", &V::panelKeys).Field("panelNewMenu", &V::panelNewMenu);
    t.Field("panelDebug", &V::panelDebug).Field("panelDebugButtons", &V::panelDebugButtons);
    t.Field("tutorialGacha", &V::tutorialGacha).Field("starsText", &V::starsText).Field("stars", &V::stars);
    t.Field("starEffects", &V::starEffects).Field("confetti", &V::confetti).Field("ribbonCompleted", &V::ribbonCompleted);
    t.Field("buttonNextLevel", &V::buttonNextLevel).Field("buttonRateUs", &V::buttonRateUs);
    t.Field("buttonGacha", &V::buttonGacha).Field("buttonGachaBall", &V::buttonGachaBall);
    t.Field("buttonFreeGlass", &V::buttonFreeGlass).Field("buttonFreeGlassImage", &V::buttonFreeGlassImage);
    t.Field("buttonFreeGlassFace", &V::buttonFreeGlassFace);
    t.Field("buttonFreeGlassPriceText", &V::buttonFreeGlassPriceText).Field("buttonFreePencil", &V::buttonFreePencil);
    t.Field("buttonFreePencilImage", &V::buttonFreePencilImage);
    t.Field("buttonFreePencilPriceText", &V::buttonFreePencilPriceText).Field("buttonFreeWater", &V::buttonFreeWater);
    t.Field("buttonFreeInk", &V::buttonFreeInk).Field("panelFreePrize", &V::panelFreePrize);
    t.Field("panelFreePrizeWater", &V::panelFreePrizeWater).Field("panelFreePrizeGlass", &V::panelFreePrizeGlass);
    t.Field("panelFreePrizeGlassFace", &V::panelFreePrizeGlassFace).Field("panelFreePrizePencil", &V::panelFreePrizePencil);
    t.Field("panelFreePrizeInk", &V::panelFreePrizeInk);
    t.Field("animatedTransforms", &V::animatedTransforms).Field("panelCrossPromo", &V::panelCrossPromo);
    t.Field("panelButtons", &V::panelButtons).Field("panelBoss", &V::panelBoss).Field("panelBossWindow", &V::panelBossWindow);
    t.Field("panelBossRewardText", &V::panelBossRewardText).Field("panelBossNoThanks", &V::panelBossNoThanks);
    t.Field("panelFillBonus", &V::panelFillBonus).Field("soundStar", &V::soundStar).Field("soundComplete", &V::soundComplete);
    t.Field("buttonSkip", &V::buttonSkip).Field("buttonBossPlay", &V::buttonBossPlay);
    t.Field("buttonResultHome", &V::buttonResultHome).Field("buttonResultRetry", &V::buttonResultRetry);
    t.Field("buttonResultLevels", &V::buttonResultLevels);
}

// Several widgets share one handler: both hint buttons lead to ShowHint, and the game and result
// panels each have a Home and a Retry. The four cosmetic prize buttons share GetFreePrize too;
// which skin was chosen is kept in freePrizeType and freePrizeId.
void MainFlowView::Awake() {
    const Dorvel::ClickWiring wire(this);
    wire(buttonHint, &MainFlowView::ShowHint);
    wire(panelHintButtonHint, &MainFlowView::ShowHint);
    wire(buttonSkip, &MainFlowView::SkipLevel);
    wire(buttonHome, &MainFlowView::Home);
    wire(buttonRetry, &MainFlowView::Retry);
    wire(buttonShop, &MainFlowView::Shop);
    wire(buttonNextLevel, &MainFlowView::NextLevel);
    wire(buttonRateUs, &MainFlowView::ShowRateUs);
    wire(buttonGacha, &MainFlowView::Gacha);
    wire(buttonGachaBall, &MainFlowView::GachaBall);
    wire(tutorialGacha, &MainFlowView::GachaTutorial);
    for (Engine::UI::Button* prize : {buttonFreeGlass, buttonFreePencil, buttonFreeWater, buttonFreeInk})
        wire(prize, &MainFlowView::GetFreePrize);
    wire(buttonBossPlay, &MainFlowView::PlayBossLevel);
    wire(panelBossNoThanks, &MainFlowView::RejectBossLevel);
    wire(buttonResultHome, &MainFlowView::Home);
    wire(buttonResultRetry, &MainFlowView::Retry);
    wire(buttonResultLevels, &MainFlowView::ChooseLevels);
    const char* variants[] = {"a", "b", "c"};
    // The first three debug buttons force variants a, b and c; further ones get no listener, which
    // keeps the index inside the array. Each listener owns a copy of its letter because the array
    // is gone when Awake returns.
    for (std::size_t i = 0; i < panelDebugButtons.size() && i < 3; ++i)
        if (Engine::UI::Button* b = panelDebugButtons[i])
            b->onClick.AddListener(this, [this, v = std::string(variants[i])] { ForceLevelVariant(v); });
    if (panelFillBonus) panelFillBonus->SetScreen(this);
    // The race's strip of cars, when the game ships it; it hides itself while no race runs.
    if (panelGame && Engine::Resources::Find(kRaceStripTemplate, {".json"}))
        Engine::Templates::Instantiate(kRaceStripTemplate, panelGame->transform());
}

Dorvel::ScreenBand MainFlowView::CoveredBand() const { return HudBand({tutorialHandHint, panelDebug}, true); }

// The camera is fitted again after the panel is off, so the fit is made with the game's controls
// already hidden. InstanceIfAlive may return null, in which case there is nothing to fit.
void MainFlowView::HideGamePanel() {
    SetActive(panelGame, false);
    if (auto* fitter = Dorvel::CameraEx::InstanceIfAlive()) fitter->Apply();
}

// Puts the screen into its starting state for one level. The number comes from the running game,
// or from the static selection when there is no game controller yet.
void MainFlowView::Initialize() {
    GameController* game = GameController::Instance();
    level_ = game ? game->CurrentLevel() : GameController::selectedLevel();
    SetActive(panelGame, true);
    SetActive(panelResult, false);
    SetActive(tutorialGacha, false);
    SetActive(panelBoss, false);
    if (levelText) levelText->SetText(std::to_string(level_));
    if (resultLevelText) resultLevelText->SetText(Dorvel::Localization::GetText("level_title", {{"0", std::to_string(level_)}}));
    const std::string price = std::to_string(MainTunables::HintPrice());
    if (buttonHintPriceText) buttonHintPriceText->SetText(price);
    if (panelHintPriceText) panelHintPriceText->SetText(price);

    LevelProgress& progress = LevelDirectory::Instance()->progress();
    if (SecurePrefs::IsInitialized()) {
        // A level that already has stars starts its playtime afresh; one not yet won keeps adding
        // up over its retries.
        if (progress.GetLevelStars(level_) > 0) progress.ResetLevelPlaytime(GameController::selectedGameClass(), level_);
        // The flag has to be tested before the next statement sets it, otherwise the tutorial
        // would not be shown at all. It is set on level 4 even when the new menu held the tutorial
        // back.
        if (level_ == 4 && !SecurePrefs::GetBool("tutorial_stars") && !MainTunables::IsNewMenuActive())
            StartCoroutine(ShowTutorialStars());
        if (level_ == 4) SecurePrefs::SetBool("tutorial_stars", true);
        // The one general flag stands for all three challenge tutorials, so it is spread to their
        // separate keys.
        if (SecurePrefs::GetBool("tutorial_challenges")) {
            SecurePrefs::SetBool("tutorial_challenge_dont_spill", true);
            SecurePrefs::SetBool("tutorial_challenge_vovude_glass", true);
            SecurePrefs::SetBool("tutorial_challenge_precise", true);
        }
    }
    // The pointing hand needs two or more retries and a level within the limit: with HintHandLevel
    // at 5, a second retry of level 3 shows it and one of level 6 doesn't. A recorded win sets
    // retryCount back to 0.
    SetActive(tutorialHandHint, retryCount >= 2 && !GameController::showHintOnRetry &&
                                    level_ <= static_cast<std::int64_t>(MainTunables::HintHandLevel()));
    // Skip mode 1 replaces the single hint button with the panel that has both hint and skip. Only
    // one of them is shown, and the two update methods return early for a hidden one, so Update
    // can call both.
    if (MainTunables::SkipMode() == 1) {
        SetActive(buttonHint, false);
        SetActive(panelHintAndSkip, true);
        UpdatePanelHintAndSkip();
    } else {
        SetActive(buttonHint, true);
        SetActive(panelHintAndSkip, false);
        UpdateButtonHint();
    }
    // Hints are free on levels 1 to 5 and must be paid for from level 6 on. ShowHint and both hint
    // displays read this flag.
    freeHint = level_ < 6;
    SetActive(panelDebug, false);

    const MainFlowLinks& links = MainFlowLinks::Get();
    // Under the new menu the controls start hidden and UpdateNewMenuReveal brings them in later.
    // An ink alpha of 0 is also the mark that the reveal has not begun.
    if (links.isNewMenuActive && links.isNewMenuActive()) {
        SetActive(buttonHint, false);
        SetActive(buttonHome, false);
        SetActive(buttonRetry, false);
        inkPanelAlpha_ = 0;
        if (panelInk) panelInk->alpha = 0;
        if (auto* slot = Engine::UI::RectOf(panelNewMenu)) {
            if (auto* r = Engine::UI::RectOf(ObjectOf(buttonHint))) r->SetParent(slot, true);
            if (auto* r = Engine::UI::RectOf(panelCoins)) r->SetParent(slot, true);
        }
    }
}

// The part above the completion check runs on the result screen too, where the layout still needs
// watching; the part below belongs to a level in play.
void MainFlowView::Update() {
    const MainFlowLinks& links = MainFlowLinks::Get();
    const bool newMenuActive = links.isNewMenuActive && links.isNewMenuActive();
    if (newMenuActive && links.isNewMenuVisible && links.isNewMenuVisible()) SetActive(buttonHome, false);
    UpdateResultLayout();
    GameController* game = GameController::Instance();
    if (!game || game->IsCompleted() || skipping_) return;

    // A press restarts the idle count and stops a nudge running on either hint button, so that the
    // button doesn't keep moving while the player draws.
    if (Engine::Input::GetMouseButton(0)) {
        playerIdleDuration = 0;
        if (buttonHint) Engine::Tweens::Kill(buttonHint->gameObject(), true);
        if (panelHintButtonHint) Engine::Tweens::Kill(panelHintButtonHint->gameObject(), true);
    }
    UpdateInk();
    LevelController* level = LevelController::Instance();
    const int starsNow = level && level->flow() ? level->flow()->GetStarReceived() : 0;
    // Star i is on while i is below the count: 2 stars light indices 0 and 1 and put out index 2,
    // so the row also shrinks when the count drops.
    for (std::size_t i = 0; i < inkStars.size(); ++i) SetActive(inkStars[i], static_cast<int>(i) < starsNow);

    const std::int64_t hints = MainServices::Hints();
    // The texts are rewritten only when the stock changes, not on each frame.
    if (hints != lastHints_) {
        if (hintQuantityText) hintQuantityText->SetText(std::to_string(hints));
        if (panelHintQuantityText) panelHintQuantityText->SetText(std::to_string(hints));
        lastHints_ = hints;
    }
    UpdateButtonHint();
    UpdatePanelHintAndSkip();

    LevelHud::UpdateCountdown(panelTimer, panelTimerText);

    UpdateIdleNudge();
    // Time is added only here, after the completion check, so the result screen doesn't count as
    // play.
    playtime += Engine::Time::deltaTime();
    if (newMenuActive) UpdateNewMenuReveal();
}

void MainFlowView::UpdateInk() {
    LevelController* level = LevelController::Instance();
    Items::Metadata* metadata = level ? level->metadata() : nullptr;
    DrawController* draw = DrawController::Instance();
    // Without metadata the level's ink supply is unknown, so the bar is left as it is. A missing
    // draw controller merely counts as no ink used.
    if (!metadata) return;
    LevelHud::ShowInk(ink, inkText, metadata->data.ink, draw ? draw->InkUsed() : 0.0f);
}

void MainFlowView::UpdateButtonHint() {
    if (!IsShown(buttonHint)) return;
    LevelHud::ShowHintFace({buttonHintFree, buttonHintInventory, buttonHintBuy, buttonHintVideo, buttonHintWatchAds}, freeHint);
    // The hand is moved to the button on each call, so it follows when the layout shifts.
    if (IsShown(tutorialHandHint)) tutorialHandHint->transform()->SetPosition(buttonHint->transform()->position());
}

void MainFlowView::UpdatePanelHintAndSkip() {
    if (!IsShown(panelHintAndSkip)) return;
    // There are three states: a free hint shows neither badge, a stock of 2 shows the quantity,
    // and a stock of 0 shows the price.
    const bool quantity = MainServices::Hints() > 0 && !freeHint;
    SetActive(panelHintQuantity, quantity);
    SetActive(panelHintPrice, !quantity && !freeHint);
    if (IsShown(tutorialHandHint) && panelHintButtonHint)
        tutorialHandHint->transform()->SetPosition(panelHintButtonHint->transform()->position());
}

// No nudge is given while a hint is on screen or the hand already points at the button. Otherwise
// it goes to whichever hint button is shown, timed by the idle count that a press resets in
// Update.
void MainFlowView::UpdateIdleNudge() {
    DrawController* draw = DrawController::Instance();
    if ((draw && draw->IsHintShown()) || IsShown(tutorialHandHint)) return;
    LevelHud::NudgeWhenIdle(playerIdleDuration, ObjectOf(IsShown(panelHintButtonHint) ? panelHintButtonHint : buttonHint));
}

// Brings the controls in once the menu is out of the way, drawing is enabled and level 2 is
// unlocked. Until all three hold, it returns without touching the alpha, so the reveal simply
// waits.
void MainFlowView::UpdateNewMenuReveal() {
    const MainFlowLinks& links = MainFlowLinks::Get();
    DrawController* draw = DrawController::Instance();
    if ((links.isNewMenuVisible && links.isNewMenuVisible()) || !draw || draw->CurrentDrawMode() != DrawController::DrawMode::Enabled ||
        !LevelDirectory::Instance()->progress().IsLevelUnlocked(2))
        return;
    // True only before the first step raises the alpha, so the buttons pop in and the keys play
    // their intro once.
    if (inkPanelAlpha_ <= 0) {
        // Home leads back to the menu, so a level under it can always be left as well as retried.
        for (GameObject* b : {ObjectOf(buttonHome), ObjectOf(buttonRetry), ObjectOf(buttonHint)}) {
            if (!b) continue;
            b->SetActive(true);
            b->transform()->SetLocalScale({0, 0});
            Engine::Tweens::Scale(b->transform(), 1.0f, 0.3f).SetEase(Engine::Ease::OutBack);
        }
        SetActive(panelKeys, true);
        if (auto* slots = panelKeys ? panelKeys->GetComponent<Rewards::PanelKeys>() : nullptr) slots->PlayIntroAnimation();
    }
    // Adding the frame time makes the ink panel fade in over one second: at 60 frames a second
    // each step is about 0.017, and the value stops at 1.
    inkPanelAlpha_ = std::min(1.0f, inkPanelAlpha_ + Engine::Time::deltaTime());
    if (panelInk) panelInk->alpha = inkPanelAlpha_;
}

// ---- hints and skips ----

void MainFlowView::ShowHint() {
    // The ways to pay are tried in order: free, from stock, then by a video or by coins depending
    // on HintMode. A completed level, a screen already being left or a refusal by LevelHud ends
    // the call before anything is spent.
    GameController* game = GameController::Instance();
    if (!game || game->IsCompleted() || leaving_ || LevelHud::RefuseHint()) return;
    if (freeHint) {
        ShowHintInternal(0);
    } else if (MainServices::Hints() > 0) {
        MainServices::AddHints(-1, "main", "Hint", level_);
        ShowHintInternal(0);
    } else if (MainTunables::HintMode() != 0) {
        AddLong("tracker_hint_push");
        LevelAdRequest request{game->CurrentLevelID(), "hint", "hint", 1, "game", "hint", "hint", level_};
        // The video can outlast this screen, so the callback holds a weak reference and shows the
        // hint only if the view still exists. The spent product is returned in both cases.
        Engine::WeakRef<MainFlowView> self(this);
        const Qel::AdProduct spent{"hint", {{"hint", "booster", 1}}, {}};
        MainServices::ShowRewardedAdWithRecord(request, [self, spent]() -> std::optional<Qel::AdProduct> {
            if (MainFlowView* view = self.get()) {
                view->ShowHintInternal(0);
                AddLong("tracker_hint_watch");
            }
            return spent;
        }, spent);
    } else {
        const int price = MainTunables::HintPrice();
        // The hint follows only if the payment succeeds; ShowHintInternal gets the price just to
        // log it. The other ways log 0.
        if (LevelHud::PayHintCoins(price)) ShowHintInternal(price);
    }
}

void MainFlowView::LogHintEvent(int price) {
    Qel::Tracker::Log("player.useHint", {Qel::Tracker::PayloadBasic(), Qel::AppAnalytics::PayloadHint(price)});
    Qel::AdjustExtension::TrackHintUsage();
    if (GameController* game = GameController::Instance())
        Qel::DDNAExtension::TrackHintUsed(game->LevelID(), game->LevelID(), GameController::selectedGameClass());
}

// The shared end of all the ways to pay. In skip mode 2 a hint finishes the level instead of
// drawing its answer, and it is still logged as a hint.
void MainFlowView::ShowHintInternal(int price) {
    LogHintEvent(price);
    if (MainTunables::SkipMode() == 2) {
        SkipLevelInternal();
        return;
    }
    if (DrawController* draw = DrawController::Instance()) draw->Hint();
    SetActive(tutorialHandHint, false);
}

void MainFlowView::SkipLevel() {
    GameController* game = GameController::Instance();
    if (!game || game->IsCompleted() || leaving_) return;
    // The tap is counted here and the reward in the callback, so the two counters show how many
    // videos were started but not rewarded.
    AddLong("tracker_skip_level_push");
    LevelAdRequest request{game->CurrentLevelID(), "skip_level", "skip_level", 1, "skip_level", "level_skip", "skip_level", level_};
    Engine::WeakRef<MainFlowView> self(this);
    MainServices::ShowRewardedAd(request, [self] {
        if (MainFlowView* view = self.get()) {
            view->SkipLevelInternal();
            AddLong("tracker_skip_level_watch");
        }
    });
}

// The level is ended and drawing stopped before the chain starts, so that a failure or time-out in
// the frames of the fade cannot start a second reload.
void MainFlowView::SkipLevelInternal() {
    // The state is checked again because the level may have been won, or another skip begun, while
    // the video ran.
    GameController* game = GameController::Instance();
    if (!game || skipping_ || game->IsCompleted()) return;
    skipping_ = true;
    // Failure and time-out now do nothing, and a late win does not start the result sequence.
    game->customFailedRetry = [] {};
    game->DisableTimer();
    if (DrawController* draw = DrawController::Instance()) {
        draw->UpdateDrawings(true);
        draw->SetDrawMode(DrawController::DrawMode::Disabled);
    }
    LevelProgress& progress = LevelDirectory::Instance()->progress();
    // A skip is recorded as a full three-star win with the time spent so far. It must come before
    // NextLevel, since recording is what moves the selection on.
    ApplyStarsToLevel(3, progress.IncrementLevelPlaytime("main", level_, playtime));
    NextLevel();
}

// ---- Home, Retry and the other screens ----

bool MainFlowView::PendingRateUs() {
    // Returning true means the tap was used to open the rating request. Home and Retry then stop
    // before setting leaving_, so a later tap can still leave.
    if (!showRateUs) return false;
    ShowRateUs();
    return true;
}

void MainFlowView::RequestInterstitial(const std::string& tunable, bool enabledByDefault, const std::string& reason,
                                       const std::string& source, const std::string& placement1,
                                       const std::string& placement2) {
    // An advert needs the general permission, a high enough level and a tunable equal to 1. The
    // default decides when the tunable has no value: Home passes false and stays without one,
    // while Retry passes true.
    if (!MainServices::ShowOtherInterstitial() || level_ < MainTunables::InterstitialMinLevel() ||
        MainTunables::Int(tunable, enabledByDefault ? 1 : 0) != 1)
        return;
    GameController* game = GameController::Instance();
    MainServices::ShowInterstitialAd({game ? game->CurrentLevelID() : "", reason, "", 0, source, placement1, placement2, level_});
}

void MainFlowView::Home() {
    if (leaving_ || PendingRateUs()) return;
    // Set before the advert is requested, so a second tap can't ask for another or leave twice.
    leaving_ = true;
    RequestInterstitial("HomeButtonInterstitial", false, "back_to_home", "back_to_home", "home", "back_to_home");
    BaseFlowView::Home();
}

void MainFlowView::Retry() {
    if (leaving_ || PendingRateUs()) return;
    leaving_ = true;
    // This attempt's time lives only in the view, so it is added to the stored total before the
    // level is started again.
    const float total = LevelDirectory::Instance()->progress().IncrementLevelPlaytime(GameController::selectedGameClass(), level_, playtime);
    Qel::Tracker::Log("player.retryLevel",
                      {Qel::Tracker::PayloadBasic(), Qel::AppAnalytics::PayloadLevel(0, total), Qel::AppAnalytics::PayloadRetryLevel()});
    // Raised before the restart because Initialize reads it to decide on the hint hand.
    ++retryCount;
    Qel::AdjustExtension::TrackLevelAttempt();
    RequestInterstitial("RestartButtonInterstitial", true, "retry", "retry", "retry", "retry");
    BaseFlowView::Retry();
}

void MainFlowView::Shop() {
    if (auto& open = MainFlowLinks::Get().openShop) open();
}

void MainFlowView::Cosmetic() {
    if (auto& open = MainFlowLinks::Get().openCosmetic) open();
    AddLong("tracker_collection_push");
}

void MainFlowView::ForceNewUX() {
    SetActive(panelDebug, false);
    Dorvel::RemoteVars::ForceSet("HomeScreen", std::int32_t{1});
    MainServices::TriggerTaptic(3);
}

void MainFlowView::ForceLevelVariant(const std::string& variant) {
    SetActive(panelDebug, false);
    // The variant is set before Retry so that it is in place when the level starts again.
    Dorvel::RemoteVars::ForceSet("levelVariant", variant);
    Retry();
}

// Holds drawing off while the stars tutorial lies over the level and turns it back on when that
// scene is gone.
Engine::Task MainFlowView::ShowTutorialStars() {
    const char* scene = "TutorialStars";
    auto& load = MainFlowLinks::Get().loadScene;
    // Leaving here happens before drawing is disabled, so a tutorial that can't be loaded doesn't
    // leave the level unplayable.
    if (!load || !load(scene)) co_return;  // nothing to show yet
    if (DrawController* draw = DrawController::Instance()) draw->SetDrawMode(DrawController::DrawMode::Disabled);
    // One frame is given to the load before the scene is looked for; without it the wait below
    // could find no scene and end at once.
    co_await Engine::Wait::NextFrame();
    Engine::WaitHandle open = Engine::Wait::While([scene] { return Engine::SceneManager::IsSceneLoaded(scene); });
    co_await open;
    // The controller is fetched again because the one used before the wait may no longer exist.
    if (DrawController* draw = DrawController::Instance()) draw->SetDrawMode(DrawController::DrawMode::Enabled);
}

void MainFlowView::OnDestroy() {
    // The wobbles loop for ever, so they are stopped here before the base class finishes the
    // teardown.
    for (auto& w : wobbles_) w.Kill();
    wobbles_.clear();
    BaseFlowView::OnDestroy();
}

}  // namespace Water::Flows::Views
