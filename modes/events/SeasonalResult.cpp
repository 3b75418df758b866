/*
 * Plays the result of a won event level and pays for it. OnCompleted starts one coroutine that
 * stores the win, covers the screen with a fade, swaps the game panel for the result and then
 * reveals its parts in turn. The win is recorded before the first wait, while the reward is paid
 * either with it or when its panel has popped in. Flags on the view keep the start, the payment
 * and the coin flight to one time each, so overlapping calls do no harm.
 */
#include <memory>

#include "economy/cosmetics/Cosmetics.h"
#include "economy/currency/CurrencyEffectController.h"
#include "economy/currency/PanelCurrency.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "foundation/host/CameraEx.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "modes/events/EventFlowViews.h"
#include "modes/standard/Confetti.h"
#include "modes/standard/MainServices.h"
#include "modes/standard/ResultReveal.h"
#include "modes/standard/ScreenObjects.h"
#include "monetisation/analytics/PublisherAnalytics.h"
#include "monetisation/analytics/Tracker.h"
#include "puzzle/drawing/DrawController.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/SpawnedObjects.h"
#include "rewards/events/Events.h"

namespace Water::Flows::Views {

using Engine::GameObject;
using namespace ScreenObjects;

namespace {

// Does nothing while the preferences are not initialised. Each skin is unlocked before it is put
// on.
void Grant(const char* glass, const char* water, const char* pencil, const std::string& rewardName) {
    if (!Dorvel::SecurePrefs::IsInitialized()) return;
    Cosmetics::UnlockItem(Cosmetics::Type::Glass, glass, rewardName, true);
    Cosmetics::UseItem(Cosmetics::Type::Glass, glass);
    Cosmetics::UnlockItem(Cosmetics::Type::Water, water, rewardName, true);
    Cosmetics::UseItem(Cosmetics::Type::Water, water);
    Cosmetics::UnlockItem(Cosmetics::Type::Pencil, pencil, rewardName, true);
    Cosmetics::UseItem(Cosmetics::Type::Pencil, pencil);
}

// Hides by scale and leaves the active flag alone, so PopIn can bring the object back by scaling
// it to 1.
void Zero(GameObject* go) {
    if (go) go->transform()->SetLocalScale({0, 0});
}

}  // namespace

void ValentineFlowView::PayGrandPrize() { Grant("glass-cupid", "water-cupid", "pencil-cupid", rewardName()); }

void EasterFlowView::PayGrandPrize() { Grant("glass-chicken", "water-chicken", "pencil-chicken", rewardName()); }

// Levels 1, 3 and 5 give 1, 2 and 3 hints; levels 2 and 4 give 20 and 30 coins, and 6 to 10 give
// 40 each. Both outputs are written first, so a level outside 1 to 10 comes back as 0 coins, which
// PayReward skips.
void WinterFlowView::RewardOf(std::int64_t level, RewardType& type, int& amount) {
    type = RewardType::Coins;
    amount = 0;
    switch (level) {
        case 1: type = RewardType::Hints, amount = 1; break;
        case 2: amount = 20; break;
        case 3: type = RewardType::Hints, amount = 2; break;
        case 4: amount = 30; break;
        case 5: type = RewardType::Hints, amount = 3; break;
        default:
            if (level >= 6 && level <= 10) amount = 40;
            break;
    }
}

void SeasonalFlowView::OnCompleted() {
    // Guards against a repeated call, which would start a second sequence, and against a win that
    // arrives when the player is already on the way out.
    if (resultStarted_ || leaving_) return;
    resultStarted_ = true;
    // A win ends the run of failed attempts at this level.
    attempts() = 0;
    StartCoroutine(ResultSequence());
}

bool SeasonalFlowView::RecordWin() {
    // Each level counts once toward the event: replaying a won level adds nothing and keeps the gate.
    if (static_cast<float>(level_) <= Rewards::Events::GetProgress(eventId, "level")) return false;
    Rewards::Events::IncrementProgress(eventId, "level", 1, true);
    if (HasGate()) Rewards::Events::SetProgressLong(eventId, "timestamp", Rewards::Events::NowSeconds(), false);
    return true;
}

// Pays the level's reward once; the store is saved with it, so leaving the result any way keeps it.
void SeasonalFlowView::PayReward() {
    if (rewardPaid_) return;
    // Set before anything is paid, as both the win and ClaimReward may call this.
    rewardPaid_ = true;
    // A grand prize carries no amount, so it is exempt from the check for 0.
    if (reward <= 0 && rewardType != RewardType::GrandPrize) return;
    switch (rewardType) {
        case RewardType::GrandPrize: PayGrandPrize(); break;
        case RewardType::Hints:
            MainServices::AddHints(reward, eventId);
            Qel::PublisherAnalytics::ItemCollected(rewardName(), {{"hint", "booster", reward}});
            break;
        case RewardType::Coins:
            MainServices::AddCoins(reward, eventId);
            Qel::PublisherAnalytics::ItemCollected(rewardName(), {{"coin", "coin", reward}});
            break;
    }
    MainServices::SaveProgress();
}

// The paid coins or hints fly from the reward panel to their counter.
void SeasonalFlowView::ClaimReward() {
    PayReward();
    // Kept apart from rewardPaid_, because a reward paid at the win still has its flight to make
    // here. A grand prize with amount 0 has none.
    if (rewardFlown_ || reward <= 0) return;
    rewardFlown_ = true;
    auto* effect = CurrencyEffectController::Instance();
    // Without the effect controller or the panel just the flight is lost; the payment is already
    // done.
    if (!effect || !panelReward) return;
    const Engine::Vec2 from = panelReward->transform()->position();
    if (rewardType == RewardType::Hints) effect->SpawnHints(reward, from, PanelHints::Instance());
    else if (rewardType == RewardType::Coins) effect->SpawnCoins(reward, from, PanelCoins::Instance());
}

// Starts the tween and finishes at once without waiting for it, so callers add their own pauses to
// space the steps.
Engine::Task SeasonalFlowView::PopIn(GameObject* target, float duration) {
    if (target) Engine::Tweens::Scale(target->transform(), 1.0f, duration).SetEase(Engine::Ease::OutBack);
    co_return;
}

Engine::Task SeasonalFlowView::RibbonIn() {
    ResultReveal::DropRibbon(ribbonCompleted, confetti);
    co_await Engine::Wait::For(0.1f);
}

Engine::Task SeasonalFlowView::Reveal() { co_await RibbonIn(); }

// The reward pops in and is paid when it has; input comes back with it.
Engine::Task SeasonalFlowView::AfterReveal() {
    MainServices::PlaySound(soundComplete);
    co_await Engine::Wait::For(0.9f);
    co_await PopIn(panelRewardTitle);
    co_await Engine::Wait::For(0.1f);
    if (panelReward) {
        // The tween may end after the view is gone; the claim is then skipped, but input is still
        // switched on.
        Engine::WeakRef<SeasonalFlowView> self(this);
        Engine::Tweens::Scale(panelReward->transform(), 1.0f, 0.3f).SetEase(Engine::Ease::OutBack).OnComplete([self] {
            if (SeasonalFlowView* view = self.get()) view->ClaimReward();
            MainServices::EnableInput();
        });
    }
    // Longer than the 0.3 second tween, so as a rule the callback has claimed first and the call
    // below finds both flags set.
    co_await Engine::Wait::For(0.5f);
    // The tween's end may be dropped (the screen going away); the reward is never lost for it.
    ClaimReward();
    MainServices::EnableInput();
}

Engine::Task SeasonalFlowView::ResultSequence() {
    MainServices::DisableInput();
    // The flag is a reference from the event's hook and is set only after sending, so with the
    // tracker not ready a later win tries again.
    if (!userPropertiesSent() && Qel::Tracker::IsReady()) {
        Qel::Tracker::UpdateUserProperties();
        userPropertiesSent() = true;
    }
    // Must come before DetermineResultButtons, which measures the gate from the timestamp stored
    // here.
    RecordWin();
    if (PaysOnWin()) PayReward();
    Engine::Log::Info("Event level " + levelClass() + " " + std::to_string(level_) + " won.");
    co_await Engine::Wait::For(2.0f);
    if (!HasGate()) MainServices::EnableInput();  // Winter leaves input free during its animation

    // Shared with the fade callback, which may still fire after the wait below has given up at its
    // deadline.
    auto covered = std::make_shared<bool>(false);
    MainServices::FadeShow([covered] {
        *covered = true;
        if (DrawController* draw = DrawController::Instance()) draw->ClearHints();
    });
    // At most 3 seconds of unscaled time, so a fade that never reports back or a paused game clock
    // cannot hold the result up.
    const double deadline = Engine::Time::unscaledTime() + 3.0;
    Engine::WaitHandle coveredWait = Engine::Wait::Until([covered, deadline] { return *covered || Engine::Time::unscaledTime() > deadline; });
    co_await coveredWait;
    MainServices::FadeHide();
    SetActive(panelGame, false);
    if (auto* fitter = Dorvel::CameraEx::InstanceIfAlive()) fitter->Apply();
    SetActive(panelResult, true);
    resultShown_ = true;
    SpawnedObjects::Clear();
    if (DrawController* draw = DrawController::Instance()) draw->ClearLines();
    if (LevelController* lc = LevelController::Instance()) lc->gameObject()->SetActive(false);
    // The chosen button or panel is shrunk with the reward parts now and popped in after the
    // reveal.
    GameObject* result = DetermineResultButtons();
    for (GameObject* go : {result, panelRewardTitle, panelReward, tapToClose}) Zero(go);
    SetActive(rewardCoin, rewardType == RewardType::Coins);
    SetActive(rewardHint, rewardType == RewardType::Hints);
    SetActive(rewardGrandPrize, rewardType == RewardType::GrandPrize);
    // The grand prize has no amount to show, so its number is hidden.
    SetActive(rewardText, rewardType != RewardType::GrandPrize);
    if (rewardText) rewardText->SetText(std::to_string(reward));
    for (GameObject* go : animatedTransforms) Zero(go);
    if (ribbonCompleted) ribbonCompleted->alpha = 0;
    co_await Engine::Wait::For(0.3f);

    co_await Reveal();
    co_await AfterReveal();
    co_await PopIn(result);
    // From here Update may replace the countdown panel with Next.
    countdownRunning_ = true;
    // With OK on show the screen has its way home, so the tap-to-close text and overlay are left
    // out. Otherwise they come 1.5 seconds later, which leaves the main button alone at first.
    if (IsShown(buttonOk) || !tapToClose) {
        co_await Engine::Wait::For(0.1f);
    } else {
        co_await Engine::Wait::For(1.5f);
        co_await PopIn(tapToClose);
        SetActive(tapToCloseOverlay, true);
        co_await Engine::Wait::For(0.1f);
    }
    for (GameObject* go : animatedTransforms) {
        // Objects not shown are passed over without a pause and stay at scale 0.
        if (!IsShown(go)) continue;
        co_await PopIn(go);
        co_await Engine::Wait::For(0.1f);
    }
}

}  // namespace Water::Flows::Views
