/*
 * Runs the screen of a seasonal event level from its setup to the way out. Initialize fills the
 * panels and picks the reward, then Update keeps the hint button, timer and idle nudge current
 * until the win, after which just the gate countdown goes on. Leaving by Home, Retry or the next
 * level sets leaving_, which turns away further presses. The wait between levels is measured from
 * a timestamp in the event's stored progress, so it carries over from one screen to the next.
 */
#include "modes/events/SeasonalFlowView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "economy/wallet/Wallet.h"
#include "foundation/ui/ClickWiring.h"
#include "puzzle/level/LevelNavigation.h"
#include "puzzle/level/SpawnedObjects.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localization/Localization.h"
#include "modes/standard/LevelHud.h"
#include "modes/standard/MainFlowLinks.h"
#include "monetisation/ads/AdPlacementRules.h"
#include "modes/standard/MainServices.h"
#include "modes/standard/MainTunables.h"
#include "modes/standard/ScreenObjects.h"
#include "monetisation/analytics/AppAnalytics.h"
#include "monetisation/analytics/DDNAExtension.h"
#include "monetisation/analytics/Tracker.h"
#include "puzzle/drawing/DrawController.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelController.h"
#include "rewards/events/Events.h"
#include "rewards/offers/ButtonWatchAds.h"
#include "rewards/offers/RewardedVideo.h"

namespace Water::Flows::Views {

using Engine::GameObject;
using namespace ScreenObjects;

void SeasonalFlowView::Describe(Engine::TypeBuilder& t) {
    using V = SeasonalFlowView;
    t.Field("eventId", &V::eventId).Field("panelGame", &V::panelGame).Field("levelText", &V::levelText);
    t.Field("hintQuantityText", &V::hintQuantityText).Field("buttonHint", &V::buttonHint);
    t.Field("buttonHintInventory", &V::buttonHintInventory).Field("buttonHintBuy", &V::buttonHintBuy);
    t.Field("buttonHintVideo", &V::buttonHintVideo).Field("buttonHintWatchAds", &V::buttonHintWatchAds);
    t.Field("buttonHintPriceText", &V::buttonHintPriceText).Field("panelTimer", &V::panelTimer);
    t.Field("panelTimerText", &V::panelTimerText).Field("tutorialHandHint", &V::tutorialHandHint);
    t.Field("buttonHome", &V::buttonHome).Field("buttonRetry", &V::buttonRetry).Field("buttonShop", &V::buttonShop);
    t.Field("panelResult", &V::panelResult).Field("resultTitleText", &V::resultTitleText);
    t.Field("resultLevelText", &V::resultLevelText).Field("ribbonCompleted", &V::ribbonCompleted);
    t.Field("confetti", &V::confetti).Field("panelRewardTitle", &V::panelRewardTitle).Field("panelReward", &V::panelReward);
    t.Field("rewardCoin", &V::rewardCoin).Field("rewardHint", &V::rewardHint).Field("rewardGrandPrize", &V::rewardGrandPrize);
    t.Field("rewardText", &V::rewardText).Field("panelNextLevel", &V::panelNextLevel);
    t.Field("panelNextLevelTimerText", &V::panelNextLevelTimerText).Field("buttonSkipTimer", &V::buttonSkipTimer);
    t.Field("buttonNextLevel", &V::buttonNextLevel).Field("buttonOk", &V::buttonOk).Field("tapToClose", &V::tapToClose);
    t.Field("tapToCloseOverlay", &V::tapToCloseOverlay).Field("animatedTransforms", &V::animatedTransforms);
    t.Field("soundComplete", &V::soundComplete);
}

void SeasonalFlowView::Awake() {
    const Dorvel::ClickWiring wire(this);
    wire(buttonHint, &SeasonalFlowView::ShowHint);
    wire(buttonHome, &SeasonalFlowView::Home);
    wire(buttonRetry, &SeasonalFlowView::Retry);
    wire(buttonShop, &SeasonalFlowView::Shop);
    // Next and the skip button share one handler, because NextLevel reads the clock itself and
    // then either goes on or asks for the video.
    wire(buttonNextLevel, &SeasonalFlowView::NextLevel);
    wire(buttonSkipTimer, &SeasonalFlowView::NextLevel);
    // OK stands only on the last level: it goes home, and never asks for the skip video.
    wire(buttonOk, &SeasonalFlowView::ForceNextLevel);
    wire(tapToCloseOverlay, &SeasonalFlowView::Home);
}

Dorvel::ScreenBand SeasonalFlowView::CoveredBand() const { return HudBand({tutorialHandHint}, true); }

void SeasonalFlowView::Initialize() {
    GameController* game = GameController::Instance();
    // Without a running controller the level chosen for loading is used, so the title and reward
    // still have a number to work from.
    level_ = game ? game->CurrentLevel() : GameController::selectedLevel();
    SetActive(panelGame, true);
    SetActive(panelResult, false);
    const std::string title = Dorvel::Localization::GetText(titleId(), {{"0", std::to_string(level_)}});
    if (levelText) levelText->SetText(title);
    if (resultLevelText) resultLevelText->SetText(title);
    if (buttonHintPriceText) buttonHintPriceText->SetText(std::to_string(MainTunables::HintPrice()));
    // The hand needs two counted attempts, a level within the tunable limit, and no hint already
    // due from showHintOnRetry. Both failures and presses of Retry raise the counter.
    SetActive(tutorialHandHint, attempts() >= 2 && !GameController::showHintOnRetry &&
                                    level_ <= static_cast<std::int64_t>(MainTunables::HintHandLevel()));
    SetActive(buttonHint, true);
    UpdateButtonHint();
    // Reset before the hook runs, since SetupReward may set one of the two values or neither.
    rewardType = RewardType::Coins;
    reward = 0;
    SetupReward();
}

// Levels 1 to 13 pay 25 coins. Level 14 changes just the type and leaves the amount at 0, which
// PayReward lets through for a grand prize. A level outside 1 to 14 keeps coins with 0, for which
// nothing is paid.
void SeasonalFlowView::SetupReward() {
    if (level_ >= 1 && level_ <= 13) reward = 25;
    else if (level_ == 14) rewardType = RewardType::GrandPrize;
}

bool SeasonalFlowView::IsLastLevel() const {
    // Levels past the target count as last too, so no level beyond it is offered.
    return static_cast<float>(level_) >= Rewards::Events::GetEvent(eventId).targetValue;
}

void SeasonalFlowView::Update() {
    // Comes before the check for a completed level, because the gate shows after the win, when the
    // rest of this method is skipped.
    UpdateGateCountdown();
    GameController* game = GameController::Instance();
    if (!game || game->IsCompleted()) return;
    // A held press counts as activity on every frame, so the idle time starts from 0 at release.
    // Tweens on the hint button are stopped as well, so a nudge does not run on under the finger.
    if (Engine::Input::GetMouseButton(0)) {
        playerIdleDuration = 0;
        if (buttonHint) Engine::Tweens::Kill(buttonHint->gameObject(), true);
    }
    const std::int64_t hints = MainServices::Hints();
    // lastHints_ starts at -1, so the first pass writes the text even for a stock of 0. After that
    // it is rebuilt only when the stock changes.
    if (hints != lastHints_) {
        if (hintQuantityText) hintQuantityText->SetText(std::to_string(hints));
        lastHints_ = hints;
    }
    UpdateButtonHint();
    LevelHud::UpdateCountdown(panelTimer, panelTimerText);
    UpdateIdleNudge();
}

void SeasonalFlowView::UpdateButtonHint() {
    if (!IsShown(buttonHint)) return;
    LevelHud::ShowHintFace({nullptr, buttonHintInventory, buttonHintBuy, buttonHintVideo, buttonHintWatchAds}, false);
    // The hand takes the button's position on every update, so it follows when the layout moves
    // the button.
    if (IsShown(tutorialHandHint)) tutorialHandHint->transform()->SetPosition(buttonHint->transform()->position());
}

void SeasonalFlowView::UpdateIdleNudge() {
    DrawController* draw = DrawController::Instance();
    // One pointer at a time: no nudge while a hint is drawn or the hand already points at the
    // button.
    if ((draw && draw->IsHintShown()) || IsShown(tutorialHandHint)) return;
    LevelHud::NudgeWhenIdle(playerIdleDuration, ObjectOf(buttonHint));
}

// ---- hints ----

void SeasonalFlowView::ShowHint() {
    // A hint is taken from the stock if there is any, else from a rewarded video when the hint
    // mode is not 0, else it is bought with coins. RefuseHint is asked last, once the level is
    // known to be in play and the screen not leaving.
    GameController* game = GameController::Instance();
    if (!game || game->IsCompleted() || leaving_ || LevelHud::RefuseHint()) return;
    if (MainServices::Hints() > 0) {
        if (Dorvel::SecurePrefs::IsInitialized())
            Wallet::AddHints(-1, levelClass(), "Hint_" + missionName() + "_Event",
                             Engine::Json{{"mission_type", "Event"}, {"mission_name", missionName()}, {"level_num", level_}});
        // Price 0 marks a hint that cost no coins; the video branch passes the same.
        ShowHintInternal(0);
    } else if (MainTunables::HintMode() != 0) {
        AddLong("tracker_hint_push");
        Rewards::VideoRequest r{game->CurrentLevelID(), "hint", "hint", 1, hintVideoSource(), "hint", "hint", level_};
        const Qel::AdProduct spent{"hint", {{"hint", "booster", 1}}, {}};
        Rewards::VideoMission mission{"Event", eventId, std::nullopt, spent};
        // The video can outlast this screen. If the view is gone, no hint is drawn, but the ad
        // record is still returned.
        Engine::WeakRef<SeasonalFlowView> self(this);
        Rewards::RewardedVideo::ShowWithRecord(r, [self, spent]() -> std::optional<Qel::AdProduct> {
            if (SeasonalFlowView* view = self.get()) {
                view->ShowHintInternal(0);
                AddLong("tracker_hint_watch");
            }
            return spent;
        }, mission);
    } else {
        // Read once, so the amount charged and the amount reported are the same.
        const int price = MainTunables::HintPrice();
        if (LevelHud::PayHintCoins(price)) ShowHintInternal(price);
    }
}

// Charges nothing: the price goes to analytics alone, so the caller must have settled the cost
// first. The hand goes away because its advice has been taken.
void SeasonalFlowView::ShowHintInternal(int price) {
    Qel::Tracker::Log("player.useHint", {Qel::Tracker::PayloadBasic(), Qel::AppAnalytics::PayloadHint(price)});
    if (GameController* game = GameController::Instance())
        Qel::DDNAExtension::TrackHintUsed(game->LevelID(), game->LevelID(), levelClass());
    if (DrawController* draw = DrawController::Instance()) draw->Hint();
    SetActive(tutorialHandHint, false);
}

void SeasonalFlowView::Shop() {
    if (auto& open = MainFlowLinks::Get().openShop) open();
}

// ---- Home and Retry ----

void SeasonalFlowView::Retry() {
    // Retry is refused once the result has started, so a counted win cannot be turned into another
    // attempt while its sequence runs.
    if (leaving_ || resultStarted_) return;
    leaving_ = true;
    // A retry by hand counts like a failure, so two of them are enough to meet the hand hint's
    // attempt condition on the next load.
    ++attempts();
    BaseFlowView::Retry();
}

void SeasonalFlowView::Home() {
    // Unlike Retry, this stays open during the result, where the tap-to-close overlay uses it.
    if (leaving_) return;
    leaving_ = true;
    // The attempts counted toward the hand hint belong to this visit of the event.
    attempts() = 0;
    BaseFlowView::Home();
}

// ---- the gate and the next level ----

std::int64_t SeasonalFlowView::ElapsedSinceWin() const {
    // Computed from stored progress and not from a running timer, so time spent outside this
    // screen counts toward the wait.
    return Rewards::Events::NowSeconds() - Rewards::Events::GetProgressLong(eventId, "timestamp");
}

void SeasonalFlowView::NextLevel() {
    if (leaving_) return;
    // In whole seconds this means at least 86400: at 86399 the video is still asked for, at 86400
    // the level opens. Events without a gate skip the clock.
    if (!HasGate() || ElapsedSinceWin() > kWaitSeconds - 1) {
        ForceNextLevel();
        return;
    }
    GameController* game = GameController::Instance();
    Rewards::VideoRequest r{game ? game->CurrentLevelID() : "", "skip_timer", "skip_timer", 1, skipVideoSource(), "skip_timer",
                            "skip_timer", level_};
    Engine::WeakRef<SeasonalFlowView> self(this);
    Rewards::RewardedVideo::Show(r, [self] {
        SeasonalFlowView* view = self.get();
        // The player may have left while the video ran; then the stored timestamp stays and no
        // second exit is started.
        if (!view || view->leaving_) return;
        // Clearing the timestamp drops the rest of the wait from the stored progress, not just for
        // this press.
        Rewards::Events::SetProgressLong(view->eventId, "timestamp", 0, false);
        view->ForceNextLevel();
    }, Rewards::VideoMission{"Event", eventId, std::nullopt, std::nullopt});
}

void SeasonalFlowView::ForceNextLevel() {
    if (leaving_) return;
    // The count belongs to one level, so the next one starts without the hand hint.
    attempts() = 0;
    if (IsLastLevel()) {
        leaving_ = true;
        // The base Home is called directly: this class's own Home would return at once, as
        // leaving_ was set just above.
        BaseFlowView::Home();
        return;
    }
    LeaveForNextLevel();
}

void SeasonalFlowView::RequestInterstitial() {
    GameController* game = GameController::Instance();
    Qel::AdPlacementRules::Instance().ShowInterstitialAd(
        {game ? game->CurrentLevelID() : "", "complete_level"}, eventId, interstitialPlacement(), eventId,
        Qel::AdParameters{{"mission_type", "Event"}, {"mission_name", eventId}, {"level_num", std::to_string(level_)}});
}

void SeasonalFlowView::LeaveForNextLevel() {
    leaving_ = true;
    MainServices::DisableInput();
    RequestInterstitial();
    // Class and level number are copied for the fade callback, which then needs nothing from this
    // screen.
    const std::string cls = levelClass();
    const std::int64_t next = level_ + 1;
    MainServices::FadeShow([cls, next] {
        // Input was switched off for the fade, and this is the place that gives it back.
        MainServices::EnableInput();
        SpawnedObjects::Clear();
        // A hint meant for a retry of this level must not appear on the next one.
        GameController::showHintOnRetry = false;
        LevelNavigation::ReloadGameScene(cls, next);
    });
}

// Besides setting the buttons, this returns the one object that the result sequence shrinks to
// nothing and later pops in, so it must be the one left visible.
GameObject* SeasonalFlowView::DetermineResultButtons() {
    if (IsLastLevel()) {
        SetActive(buttonOk, true);
        SetActive(buttonNextLevel, false);
        SetActive(panelNextLevel, false);
        return ObjectOf(buttonOk);
    }
    SetActive(buttonOk, false);
    return ShowNextOrGate(!HasGate() || ElapsedSinceWin() > kWaitSeconds - 1);
}

// Exactly one of the two is switched on, so Next cannot be pressed beside a running countdown.
GameObject* SeasonalFlowView::ShowNextOrGate(bool open) {
    SetActive(panelNextLevel, !open);
    SetActive(buttonNextLevel, open);
    return open ? ObjectOf(buttonNextLevel) : panelNextLevel;
}

void SeasonalFlowView::UpdateGateCountdown() {
    // The result sequence sets the flag after popping the panel in, so the swap to Next below does
    // not cut into that animation.
    if (!countdownRunning_ || !IsShown(panelNextLevel)) return;
    const std::int64_t elapsed = ElapsedSinceWin();
    if (elapsed >= kWaitSeconds) {
        SetActive(panelNextLevel, false);
        if (buttonNextLevel) {
            SetActive(buttonNextLevel, true);
            // Next was hidden when the result was popped in, so its full scale is set here and not
            // left to a tween.
            buttonNextLevel->transform()->SetLocalScale({1, 1});
        }
    }
    // Counts down from the stored win: 86390 seconds elapsed leave 10, and anything past 86400 is
    // held at 0.
    const double left = std::max(0.0, static_cast<double>(kWaitSeconds - elapsed));
    if (panelNextLevelTimerText) panelNextLevelTimerText->SetText(Rewards::Events::Countdown(static_cast<std::int64_t>(std::nearbyint(left))));
}

}  // namespace Water::Flows::Views
