/*
 * Plays a challenge level with lives, hints and a result that pays coins and leads back to the
 * hub. Initialize marks the level as failed before play, and ResultSequence records the
 * completion, so an attempt broken off keeps the mark. Retry spends lives and then offers more for
 * a video; ShowHint spends a stored hint or asks for a video. After a win Continue and Home both
 * lead to PayOut, which credits the reward and calls BackToChallenge to load the hub scene.
 */
#include "modes/boss/ChallengeFlowView.h"

#include "economy/currency/CurrencyEffectController.h"
#include "economy/currency/PanelCurrency.h"
#include "economy/wallet/Wallet.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localization/Localization.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"
#include "foundation/ui/Extensions.h"
#include "modes/boss/ChallengeFlow.h"
#include "modes/standard/MainServices.h"
#include "modes/standard/ScreenObjects.h"
#include "monetisation/ads/AdPlacementRules.h"
#include "monetisation/analytics/AdjustExtension.h"
#include "monetisation/analytics/AppAnalytics.h"
#include "monetisation/analytics/DDNAExtension.h"
#include "monetisation/analytics/PublisherAnalytics.h"
#include "monetisation/analytics/Tracker.h"
#include "puzzle/drawing/DrawController.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/LevelDirectory.h"
#include "puzzle/level/LevelNavigation.h"
#include "puzzle/level/SpawnedObjects.h"
#include "rewards/challenges/ChallengeIntros.h"
#include "rewards/challenges/ChallengeStore.h"
#include "rewards/offers/ButtonWatchAds.h"
#include "rewards/offers/RewardedVideo.h"

namespace Water::Flows::Views {

using Dorvel::SecurePrefs;
using Rewards::ChallengeStore;
using namespace ScreenObjects;

namespace {

// The level number travels as text here, while the wallet parameters in ShowHint carry it as a
// number.
Qel::AdParameters ChallengeParameters(std::int64_t level) {
    return {{"mission_type", "Challenge"}, {"mission_name", "Challenge"}, {"level_num", std::to_string(level)}};
}

Rewards::VideoRequest ChallengeVideo(std::string reason, std::string source, std::string placement, std::int64_t level) {
    GameController* game = GameController::Instance();
    Rewards::VideoRequest r;
    r.levelId = game ? game->CurrentLevelID() : "";
    // The right-hand field takes the moved text and the left one copies it from there, so both end
    // up filled. The placements below work the same way.
    r.reason = r.resourceName = std::move(reason);
    r.quantity = 1;
    r.source = std::move(source);
    r.placement1 = r.placement2 = std::move(placement);
    r.level = level;
    return r;
}

}  // namespace

Lives& ChallengeFlowView::lives() { return ChallengeFlow::lives(); }

void ChallengeFlowView::ResetLives(bool isRetrying) {
    Lives& run = ChallengeFlow::lives();
    // A run bought with a video starts with RVAttempt lives, a fresh one with FreeAttempt. The
    // retry count starts over in both cases, so the attempts are numbered from 1 again.
    run.maxLives = run.life = isRetrying ? RVAttempt : FreeAttempt;
    run.retryCount = 0;
}

void ChallengeFlowView::ResetRetryCounter() { ChallengeFlow::lives().retryCount = 0; }

void ChallengeFlowView::Describe(Engine::TypeBuilder& t) {
    LivesFlowView::Describe(t);
    using V = ChallengeFlowView;
    t.Field("buttonHintInventory", &V::buttonHintInventory);
    t.Field("buttonHintVideo", &V::buttonHintVideo).Field("buttonHintWatchAds", &V::buttonHintWatchAds);
    t.Field("buttonHintQuantityText", &V::buttonHintQuantityText).Field("buttonHint", &V::buttonHint);
    t.Field("buttonContinue", &V::buttonContinue).Field("soundComplete", &V::soundComplete);
}

void ChallengeFlowView::Awake() {
    LivesFlowView::Awake();
    if (buttonHint) buttonHint->onClick.AddListener(this, [this] { ShowHint(); });
    if (buttonContinue) buttonContinue->onClick.AddListener(this, [this] { Continue(); });
}

void ChallengeFlowView::Initialize() {
    GameController* game = GameController::Instance();
    // Without a game controller the selected level stands in, so the reward can still be worked
    // out.
    const std::int64_t level = game ? game->CurrentLevel() : GameController::selectedLevel();
    // A level opened without the hub (a direct start) begins with the free lives.
    if (lives().maxLives <= 0) ResetLives(false);
    rewardCoins = ChallengeStore::CalculateChallengeLevelReward(static_cast<int>(level));
    SetActive(panelGame, true);
    LivesFlowView::Initialize();
    // Set after the base Initialize, so this amount is the one that stays.
    if (panelResultRewardText) panelResultRewardText->SetText(Dorvel::Extensions::Format(rewardCoins));
    // Done before any play, so closing the game in mid-level leaves the failure on record.
    ChallengeStore::MarkChallengeLevelFailed(static_cast<int>(level_));
    RefreshHintButtons();
}

void ChallengeFlowView::Update() {
    LivesFlowView::Update();
    // The stock is polled each frame, so a hint gained or spent anywhere else shows up without a
    // message to this screen.
    RefreshHintButtons();
}

void ChallengeFlowView::RefreshHintButtons() {
    const std::int64_t hints = MainServices::Hints();
    SetActive(buttonHintInventory, hints > 0);
    SetActive(buttonHintVideo, hints <= 0);
    // With a hint in stock a click needs no video, so the video button's enabled state is forced
    // on.
    if (buttonHintWatchAds) buttonHintWatchAds->forceEnabled = hints > 0;
    // The text is rebuilt only when the number changes, although this runs every frame.
    if (hints != lastHints) {
        if (buttonHintQuantityText) buttonHintQuantityText->SetText(std::to_string(hints));
        lastHints = hints;
    }
}

void ChallengeFlowView::Retry() {
    // Once won, only Continue leaves the level.
    if (leaving_ || outOfLives_ || resultShown_) return;
    // While a life is left the level is simply reloaded; the offer below is for the last failure.
    if (SpendLife()) {
        BaseFlowView::Retry();
        return;
    }
    // Blocks further retries and also OnCompleted, so a late success after the last life does not
    // count. The offer is made each time the lives run out, not once per run as in a boss level.
    outOfLives_ = true;
    StartCoroutine(ReviveOffer());
    SetActive(firstHeartIcon, false);
}

Engine::Task ChallengeFlowView::ReviveOffer() {
    forceHideTimer = true;
    if (panelRetryRVText)
        panelRetryRVText->SetText("Get <size=90><b>" + std::to_string(RVAttempt) + "</b></size> more attempts?");
    // Hidden and shrunk to zero until RevealGiveUp brings it in.
    if (panelRetryRVGiveUp) {
        panelRetryRVGiveUp->SetActive(false);
        panelRetryRVGiveUp->transform()->SetLocalScale({0, 0});
    }
    Engine::WeakRef<ChallengeFlowView> self(this);
    // The panel is switched on while the fade covers the screen. FadeHide runs even if the view is
    // gone, since the cover would otherwise stay.
    MainServices::FadeShow([self] {
        if (ChallengeFlowView* view = self.get()) SetActive(view->panelRetryRV, true);
        MainServices::FadeHide();
    });
    while (!IsShown(panelRetryRV)) co_await Engine::Wait::NextFrame();
    // Reached only after the loop above has seen the panel appear, so the delay before giving up
    // is not used up behind the fade.
    co_await RevealGiveUp();
}

void ChallengeFlowView::WatchRetryRewardedVideo() {
    Engine::WeakRef<ChallengeFlowView> self(this);
    Rewards::RewardedVideo::Show(ChallengeVideo("retry", "challenge_level_retry", "challenge_level_retry", level_), [self] {
        if (ChallengeFlowView* view = self.get()) view->ReloadAfterRevive(RVAttempt);
    }, {"Challenge", "Challenge", std::nullopt, std::nullopt});
}

void ChallengeFlowView::OnCompleted() {
    if (outOfLives_ || resultShown_) return;
    // Set before the coroutine starts: a second completion is ignored, Retry is closed, and Home
    // now leads to the reward.
    resultShown_ = true;
    StartCoroutine(ResultSequence());
}

Engine::Task ChallengeFlowView::ResultSequence() {
    MainServices::DisableInput();
    if (LevelDirectory* directory = LevelDirectory::Instance(); directory && SecurePrefs::IsInitialized())
        directory->progress().CompleteLevel(GameController::selectedGameClass(), level_, 1, 0.0f);
    // Follows the recorded completion, because the unlock check below has to see the result of
    // this win.
    ChallengeStore::UpdateChallengeLevelStates();
    if (ChallengeStore::IsChallengePreciseUnlocked() && SecurePrefs::IsInitialized() &&
        !SecurePrefs::GetBool(ChallengeStore::TutorialChallengePrecisePrefsKey)) {
        // The tutorial itself opens in BackToChallenge, over the hub. The stored key is set
        // already here, so a later win does not announce it again.
        shouldShowPreciseTutorial = true;
        SecurePrefs::SetBool(ChallengeStore::TutorialChallengePrecisePrefsKey, true);
        ChallengeStore::EnableChallengeTabBadge("precise");
    }
    // Numbered by attempt: a win after one retry is reported as attempt 2.
    MissionEvents{"Challenge", "Challenge"}.Completed(lives().retryCount + 1, rewardCoins);
    co_await Engine::Wait::For(1.0f);
    Engine::WeakRef<ChallengeFlowView> self(this);
    MainServices::FadeShow([self] {
        // Comes before the check of the view: input was switched off at the start of the sequence
        // and has to return even if the screen is gone.
        MainServices::EnableInput();
        ChallengeFlowView* view = self.get();
        if (!view) return;
        // The panels change places behind the fade, so the swap itself is not seen.
        SetActive(view->panelGame, false);
        SetActive(view->panelResult, true);
        MainServices::PlaySound(view->soundComplete);
        MainServices::FadeHide();
    });
}

void ChallengeFlowView::Home() {
    if (leaving_ || payingOut_) return;
    // After a win the back key acts as Continue, so the reward cannot be missed by leaving.
    if (resultShown_) {
        Continue();
        return;
    }
    LivesFlowView::Home();
}

void ChallengeFlowView::Continue() {
    // Covers a click during the payout and one after it.
    if (payingOut_ || hasClaimedReward) return;
    StartCoroutine(PayOut());
}

Engine::Task ChallengeFlowView::PayOut() {
    if (!BeginPayOut()) co_return;
    // Credited before the effect and the wait, so the coins do not depend on the animation.
    MainServices::AddCoins(rewardCoins, "challenge_reward");
    if (auto* effect = CurrencyEffectController::Instance())
        effect->SpawnCoins(rewardCoins, Engine::Input::mousePosition(), PanelCoins::Instance());
    // Besides closing Continue, this tells BackToChallenge that an interstitial may follow.
    hasClaimedReward = true;
    Qel::PublisherAnalytics::RefreshPlayerData();
    Qel::PublisherAnalytics::ItemCollected("challenge", {{"coin", "coin", rewardCoins}});
    co_await Engine::Wait::For(1.5f);
    MainServices::EnableInput();
    BackToChallenge();
}

void ChallengeFlowView::BackToChallenge() {
    if (leaving_) return;
    leaving_ = true;
    MainServices::DisableInput();
    // Everything the callback needs is copied first: it leaves the game scene, after which the
    // screen and the current level can no longer be asked.
    const bool precise = shouldShowPreciseTutorial, claimed = hasClaimedReward;
    const std::int64_t level = level_;
    const std::string levelId = GameController::Instance() ? GameController::Instance()->CurrentLevelID() : "";
    MainServices::FadeShow([precise, claimed, level, levelId] {
        MainServices::EnableInput();
        SpawnedObjects::Clear();
        // Played without the home scene under it, it is loaded: the hub needs it below.
        LevelNavigation::LeaveGameScene();
        // Loaded additively, so the scene below stays in place under the hub.
        Engine::SceneManager::LoadScene(Rewards::ChallengeIntros::kHubScene, Engine::LoadSceneMode::Additive);
        // The tutorial for the newly unlocked type goes first; otherwise the highest level reached
        // decides whether another one is due.
        if (precise) Rewards::ChallengeIntros::ShowTutorialChallenges(ChallengeStore::ChallengeType::Precise, {});
        else ChallengeStore::AttemptToShowChallengeUnlockedTutorial(LevelDirectory::Instance()->progress().HighestLevel(), [] {});
        // An exit without a claimed reward shows no ad.
        if (claimed)
            Qel::AdPlacementRules::Instance().ShowInterstitialAd({levelId, "complete_challenge_level"}, "complete_challenge_level",
                                                                 "complete_challenge_level", "complete_challenge_level",
                                                                 ChallengeParameters(level));
    });
}

void ChallengeFlowView::ShowHint() {
    DrawController* draw = DrawController::Instance();
    const std::string skipMode = Dorvel::RemoteVars::ConvertLegacyId("skip", "mode");
    const int mode = Dorvel::RemoteVars::GetOr<std::int32_t>(skipMode, 0);
    // A hint already on screen is refused with a message, except in mode 2, where asking again
    // goes through.
    if (draw && draw->IsHintShown() && mode != 2) {
        MainServices::Alert("hint", Dorvel::Localization::GetText("no_hint"), "ok");
        return;
    }
    LevelController* level = LevelController::Instance();
    // Checked before the stock, so a level without metadata costs neither a hint nor a video.
    if (!level || !level->metadata()) {
        MainServices::Alert("error", Dorvel::Localization::GetText("unknown_error"), "ok");
        return;
    }
    // With an empty stock the video pays for this one hint directly: it is shown when the video is
    // rewarded and does not pass through the wallet.
    if (MainServices::Hints() <= 0) {
        Rewards::VideoRequest request = ChallengeVideo("hint", "game", "hint", level_);
        Qel::AdProduct hint;
        hint.name = "hint";
        hint.items.push_back({"hint", "booster", 1});
        Engine::WeakRef<ChallengeFlowView> self(this);
        Rewards::RewardedVideo::Show(request, [self] {
            ChallengeFlowView* view = self.get();
            if (!view) return;
            view->ShowHintInternal(0);
            // Counts only hints shown for a video, not those taken from the stock.
            AddLong("tracker_hint_watch");
        }, {"Challenge", "Challenge", hint, hint});
        return;
    }
    if (SecurePrefs::IsInitialized()) {
        Engine::Json parameters{{"mission_type", "Challenge"}, {"mission_name", "Challenge"}, {"level_num", level_}};
        // Takes one hint from the stock; RefreshHintButtons picks up the new number in the next
        // frame.
        Wallet::AddHints(-1, "challenge", "Hint", parameters);
    }
    ShowHintInternal(0);
}

// Shared end of the stock and video routes. Each reports a price of 0, and the usage is tracked
// before the hint is drawn.
void ChallengeFlowView::ShowHintInternal(int price) {
    Qel::Tracker::Log("player.useHint", {Qel::Tracker::PayloadBasic(), Qel::AppAnalytics::PayloadHint(price)});
    Qel::AdjustExtension::TrackHintUsage();
    GameController* game = GameController::Instance();
    const std::string id = game ? game->LevelID() : "";
    Qel::DDNAExtension::TrackHintUsed(id, id, GameController::selectedGameClass());
    if (DrawController* draw = DrawController::Instance()) draw->Hint();
}

}  // namespace Water::Flows::Views
