/*
 * Plays a boss level as a run of lives that outlasts the single screen: Retry spends a life and
 * reloads, and with none left it offers one revive by video, then game over. A completion starts
 * ResultSequence, where the roulette sets the multiplier; a video pays the multiplied reward, no
 * thanks or Home the plain one. Both go through PayOut to BackToClassic, which fades to the
 * current main level. The lives are static in BossFlow, so a new run has to begin with ResetLives.
 */
#include "modes/boss/BossFlowView.h"

#include "economy/currency/CurrencyEffectController.h"
#include "economy/currency/PanelCurrency.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ui/Extensions.h"
#include "foundation/remote/RemoteVars.h"
#include "foundation/ui/WindowPunch.h"
#include "foundation/ui/widgets/RouletteController.h"
#include "modes/boss/BossFlow.h"
#include "modes/standard/MainServices.h"
#include "monetisation/ads/AdPlacementRules.h"
#include "rewards/offers/RewardedVideo.h"
#include "modes/standard/ScreenObjects.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelDirectory.h"
#include "puzzle/level/LevelNavigation.h"
#include "puzzle/level/SpawnedObjects.h"

namespace Water::Flows::Views {

using Engine::GameObject;
using namespace ScreenObjects;

namespace {

int Tunable(const char* id, int fallback) {
    return Dorvel::RemoteVars::GetOr<std::int32_t>(id, fallback);
}

// A boss video: tracking reason and resource name, source "boss", both placements the same.
Rewards::VideoRequest BossVideo(const std::string& reason, std::int64_t level) {
    GameController* game = GameController::Instance();
    Rewards::VideoRequest r;
    r.levelId = game ? game->CurrentLevelID() : "";
    r.reason = r.resourceName = r.placement1 = r.placement2 = reason;
    r.quantity = 1;
    r.source = "boss";
    r.level = level;
    return r;
}

// Inactive and at scale zero, so that a later tween can grow the button in; if it were only
// inactive, it would appear at full size at once.
void HideAtZero(GameObject* button) {
    if (!button) return;
    button->SetActive(false);
    button->transform()->SetLocalScale({0, 0});
}

}  // namespace

Lives& BossFlowView::lives() { return BossFlow::lives(); }

void BossFlowView::ResetLives() {
    Lives& run = BossFlow::lives();
    const int free = Tunable("BossLevel_FreeRetry", 1);
    run.hasBeenRetriedRV = false;
    // The first attempt is a life too: with the default of 1 free retry the run has 2 lives.
    // Clearing the revive flag above gives the new run its one offer.
    run.maxLives = run.life = free + 1;
    run.retryCount = 0;
}

void BossFlowView::ResetRetryCounter() { BossFlow::lives().retryCount = 0; }

int BossFlowView::MultiplierOf(int index) {
    static constexpr int kMultipliers[] = {2, 3, 4, 3, 2};
    // Index 0 gives 2 and index 2 gives 4. ResultSequence passes -1 when there is no roulette,
    // which gives the plain reward.
    return index >= 0 && index < 5 ? kMultipliers[index] : 1;
}

void BossFlowView::Describe(Engine::TypeBuilder& t) {
    LivesFlowView::Describe(t);
    using V = BossFlowView;
    t.Field("panelRetryRVWindow", &V::panelRetryRVWindow).Field("panelResultWindow", &V::panelResultWindow);
    t.Field("panelResultRoulette", &V::panelResultRoulette).Field("panelResultGetText", &V::panelResultGetText);
    t.Field("panelResultNoThanks", &V::panelResultNoThanks).Field("buttonResultMultiplier", &V::buttonResultMultiplier);
    t.Field("buttonResultNoThanks", &V::buttonResultNoThanks).Field("panelGameOver", &V::panelGameOver);
    t.Field("panelGameOverWindow", &V::panelGameOverWindow).Field("buttonGameOverHome", &V::buttonGameOverHome);
}

void BossFlowView::Awake() {
    LivesFlowView::Awake();
    if (buttonResultMultiplier) buttonResultMultiplier->onClick.AddListener(this, [this] { ClaimRewardMultiplier(); });
    if (buttonResultNoThanks) buttonResultNoThanks->onClick.AddListener(this, [this] { RejectRewardMultiplier(); });
    if (buttonGameOverHome) buttonGameOverHome->onClick.AddListener(this, [this] { Home(); });
    // Each step of the roulette updates the multiplier and both result texts.
    if (panelResultRoulette) panelResultRoulette->onIndexChanged.AddListener(this, [this](int index) { OnRouletteIndex(index); });
}

void BossFlowView::Initialize() {
    // A level opened without the boss offer (a direct start) begins a run of its own.
    if (lives().maxLives <= 0) ResetLives();
    bossReward = Tunable("BossLevel_reward_coins", 250);
    SetActive(panelGameOver, false);
    LivesFlowView::Initialize();
    // The plain reward; OnRouletteIndex replaces it once the result opens.
    if (panelResultRewardText) panelResultRewardText->SetText(Dorvel::Extensions::Format(bossReward));
}

void BossFlowView::Retry() {
    // Once won, only the result's buttons leave the level.
    if (isBackToClassic || outOfLives_ || resultStarted_) return;
    Lives& run = lives();
    if (SpendLife()) {
        BaseFlowView::Retry();
        return;
    }
    // Also makes OnCompleted return early, so water that still fills the glass after the last life
    // cannot win the level.
    outOfLives_ = true;
    forceHideTimer = true;
    if (run.hasBeenRetriedRV) {
        SetActive(panelGameOver, true);
        Dorvel::PunchWindow(panelGameOverWindow);
    } else {
        // Set when the offer is made, not when the video is watched, so a run gets it once. The
        // next time the lives run out, game over is shown.
        run.hasBeenRetriedRV = true;
        StartCoroutine(ReviveOffer());
    }
    SetActive(firstHeartIcon, false);
}

Engine::Task BossFlowView::ReviveOffer() {
    if (panelRetryRVText)
        panelRetryRVText->SetText("Get " + std::to_string(Tunable("BossLevel_RVRetry_Amount", 3)) + " more tries!");
    // Giving up is possible only after RevealGiveUp brings the button in.
    HideAtZero(panelRetryRVGiveUp);
    SetActive(panelRetryRV, true);
    Dorvel::PunchWindow(panelRetryRVWindow);
    co_await RevealGiveUp();
}

void BossFlowView::WatchRetryRewardedVideo() {
    // The screen may be gone when the video ends; nothing is reloaded then.
    Engine::WeakRef<BossFlowView> self(this);
    Rewards::RewardedVideo::Show(BossVideo("retry", level_), [self] {
        if (BossFlowView* view = self.get())
            view->ReloadAfterRevive(Tunable("BossLevel_RVRetry_Amount", 3));
    }, {"Boss", "", std::nullopt, std::nullopt});
}

void BossFlowView::OnCompleted() {
    if (outOfLives_ || isBackToClassic || resultStarted_) return;
    resultStarted_ = true;
    StartCoroutine(ResultSequence());
}

Engine::Task BossFlowView::ResultSequence() {
    MainServices::DisableInput();
    // Numbered like the events of BossFlow: after two retries this is attempt 3. The amount is the
    // plain reward, since the multiplier is not chosen yet.
    MissionEvents{"Boss", ""}.Completed(lives().retryCount + 1, bossReward);
    co_await Engine::Wait::For(2.0f);
    MainServices::EnableInput();
    HideAtZero(panelResultNoThanks);
    currentMultiplier = MultiplierOf(panelResultRoulette ? panelResultRoulette->currentIndex : -1);
    // Fills the texts before the panel opens, so it is right even before the roulette reports its
    // first change.
    OnRouletteIndex(panelResultRoulette ? panelResultRoulette->currentIndex : -1);
    SetActive(panelResult, true);
    Dorvel::PunchWindow(panelResultWindow);
    // No thanks appears 1.25 seconds after the multiplier offer.
    co_await Engine::Wait::For(1.25f);
    if (panelResultNoThanks) {
        panelResultNoThanks->SetActive(true);
        Engine::Tweens::Scale(panelResultNoThanks->transform(), 1.0f, 0.3f).SetEase(Engine::Ease::OutBack);
    }
}

void BossFlowView::OnRouletteIndex(int index) {
    currentMultiplier = MultiplierOf(index);
    if (panelResultGetText) panelResultGetText->SetText("GET x" + std::to_string(currentMultiplier));
    // With a reward of 250 and a multiplier of 4 this reads 1000.
    if (panelResultRewardText) panelResultRewardText->SetText(Dorvel::Extensions::Format(bossReward * currentMultiplier));
}

void BossFlowView::ClaimRewardMultiplier() {
    if (payingOut_) return;
    // Stopped before the multiplier is read, so the value taken is the one on show. The callback
    // gets a copy, so that value is paid whatever the roulette does later.
    if (panelResultRoulette) panelResultRoulette->Stop();
    const int multiplier = currentMultiplier;
    Qel::AdProduct extra;
    extra.name = "multiplier";
    // Only the gain over the plain reward counts as the video's product: 250 at multiplier 3 gives
    // 750 - 250 = 500.
    extra.virtualCurrencies.push_back({"coin", "coin", static_cast<std::int64_t>(bossReward) * multiplier - bossReward});
    Engine::WeakRef<BossFlowView> self(this);
    Rewards::RewardedVideo::Show(BossVideo("multiplier", level_), [self, multiplier] {
        BossFlowView* view = self.get();
        // Checked again because the plain reward may have been taken while the video was pending.
        if (!view || view->payingOut_) return;
        view->watchedMultiplierRV = true;
        view->payOut_ = view->StartCoroutine(view->PayOut(view->bossReward * multiplier));
    }, {"Boss", "", extra, std::nullopt});
}

void BossFlowView::Home() {
    if (isBackToClassic || payingOut_) return;
    // Leaving after a win still pays the plain reward, so the back key loses nothing.
    if (resultStarted_) {
        RejectRewardMultiplier();
        return;
    }
    LivesFlowView::Home();
}

void BossFlowView::RejectRewardMultiplier() {
    if (payingOut_) return;
    payOut_ = StartCoroutine(PayOut(bossReward));
}

Engine::Task BossFlowView::PayOut(int amount) {
    if (!BeginPayOut()) co_return;
    // Credited before the coin effect and the wait, so the coins do not depend on the animation
    // running to its end.
    MainServices::AddCoins(amount, "boss_reward");
    if (auto* effect = CurrencyEffectController::Instance())
        effect->SpawnCoins(amount, Engine::Input::mousePosition(), PanelCoins::Instance());
    co_await Engine::Wait::For(1.5f);
    MainServices::EnableInput();
    BackToClassic();
}

void BossFlowView::BackToClassic() {
    if (isBackToClassic) return;
    isBackToClassic = true;
    // A player who watched the multiplier video is spared the interstitial.
    if (!watchedMultiplierRV) {
        GameController* game = GameController::Instance();
        Qel::AdPlacementRules::Instance().ShowInterstitialAd(
            {game ? game->CurrentLevelID() : "", "complete_boss_level"}, "complete_boss_level", "complete_boss_level",
            "complete_boss_level", Qel::AdParameters{{"mission_type", "Boss"}, {"mission_name", ""}, {"level_num", std::to_string(level_)}});
    }
    MainServices::DisableInput();
    // Nothing of the screen is captured, so the callback does not depend on it being alive.
    // Spawned objects are cleared before the main level replaces this one.
    MainServices::FadeShow([] {
        MainServices::EnableInput();
        SpawnedObjects::Clear();
        LevelNavigation::ReloadGameScene("main", LevelDirectory::Instance()->progress().CurrentLevel());
    });
}

}  // namespace Water::Flows::Views
