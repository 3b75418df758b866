/*
 * Runs the screen for one attempt at a level, from setup through hint, retry and win to the scene
 * change that ends it. Initialize resets the panels and reads the coin amounts. OnCompleted grants
 * the inks that are due and starts one of two coroutines, which wait for a fade to swap the level
 * for a panel and then pop its parts in. The panel's buttons lead on to NextLevelSequence or
 * InkReward. The flags completed_, leaving_ and nextStarted_ are tested on entry, so a second
 * click does not start a second exit or payout. Counts that must outlive a scene reload are
 * static.
 */
#include "modes/dontdrop/DontDropFlowView.h"

#include <cmath>
#include <memory>

#include "economy/cosmetics/Cosmetics.h"
#include "economy/currency/CurrencyEffectController.h"
#include "economy/currency/PanelCurrency.h"
#include "economy/widgets/InkUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localization/Localization.h"
#include "foundation/localization/TextCase.h"
#include "foundation/ui/ClickWiring.h"
#include "modes/dontdrop/DontDropFlow.h"
#include "modes/dontdrop/DontDropMissions.h"
#include "modes/standard/MainFlowView.h"
#include "modes/standard/MainServices.h"
#include "modes/standard/ScreenObjects.h"
#include "monetisation/ads/AdPlacementRules.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/LevelDirectory.h"
#include "puzzle/level/LevelNavigation.h"
#include "puzzle/level/SpawnedObjects.h"
#include "puzzle/water/WaterDestroyer.h"
#include "rewards/challenges/ChallengeStore.h"
#include "rewards/challenges/ChallengesController.h"
#include "rewards/offers/RewardedVideo.h"

namespace Water::Flows::Views {

using Engine::GameObject;
using namespace ScreenObjects;

namespace {

constexpr const char* kHubScene = "Challenges";

// Null when there is no level or its flow is of another class, so callers test the result before
// use.
DontDropFlow* Rules() {
    LevelController* level = LevelController::Instance();
    return level ? dynamic_cast<DontDropFlow*>(level->flow()) : nullptr;
}

// Reads 0 when the directory is absent or the prefs are not initialized, so the part gates that
// test these stars then count as closed.
int MainStars(std::int64_t level) {
    LevelDirectory* directory = LevelDirectory::Instance();
    return directory && Dorvel::SecurePrefs::IsInitialized() ? directory->progress().GetLevelStars("main", level) : 0;
}

void ScaleTo(GameObject* go, float scale) {
    if (go) go->transform()->SetLocalScale({scale, scale});
}

Rewards::VideoRequest Video(std::string reason, std::string resource, int quantity, std::string source, std::string placement1,
                            std::string placement2, std::int64_t level) {
    GameController* game = GameController::Instance();
    return {game ? game->CurrentLevelID() : "", std::move(reason), std::move(resource), quantity, std::move(source),
            std::move(placement1), std::move(placement2), level};
}

// The type and name are the same pair that DontDropMissions sends with its events and ad
// parameters; change them together, or one mode reports under two names.
Rewards::VideoMission Mission() {
    Rewards::VideoMission m;
    m.missionType = "Challenge";
    m.missionName = "Zed'u Zizor";
    return m;
}

// The ownership test makes a repeated call harmless: replaying a level does not unlock the same
// ink again.
void Unlock(const char* id) {
    if (!Cosmetics::HasItem(Cosmetics::Type::Ink, id)) Cosmetics::UnlockItem(Cosmetics::Type::Ink, id, "", true);
}

}  // namespace

// Ties each field to the name it is registered under, so renaming a string here cuts it off from
// data that uses the old name. The run-time values reward, bonusReward and isHintShown are left
// out because Initialize and the hint path set them.
void DontDropFlowView::Describe(Engine::TypeBuilder& t) {
    using V = DontDropFlowView;
    t.Field("panelGame", &V::panelGame).Field("buttonHint", &V::buttonHint).Field("buttonClose", &V::buttonClose);
    t.Field("buttonRetry", &V::buttonRetry).Field("levelText", &V::levelText).Field("panelTimer", &V::panelTimer);
    t.Field("panelTimerText", &V::panelTimerText).Field("tutorial", &V::tutorial).Field("panelResult", &V::panelResult);
    t.Field("rewardText", &V::rewardText).Field("panelReward", &V::panelReward).Field("bonusRewardText", &V::bonusRewardText);
    t.Field("buttonWatchVideo", &V::buttonWatchVideo).Field("buttonSkip", &V::buttonSkip);
    t.Field("buttonNextLevel", &V::buttonNextLevel).Field("resultAnimatedTransforms", &V::resultAnimatedTransforms);
    t.Field("panelLevel10", &V::panelLevel10).Field("panelLevel10TextGetReward", &V::panelLevel10TextGetReward);
    t.Field("panelLevel10TextNextLevel", &V::panelLevel10TextNextLevel);
    t.Field("panelLevel10ButtonGetReward", &V::panelLevel10ButtonGetReward);
    t.Field("panelLevel10ButtonNextLevel", &V::panelLevel10ButtonNextLevel);
    t.Field("panelLevel10RewardInk1", &V::panelLevel10RewardInk1).Field("panelLevel10RewardInk2", &V::panelLevel10RewardInk2);
    t.Field("panelLevel10RewardInk3", &V::panelLevel10RewardInk3);
    t.Field("panelLevel10AnimatedTransforms", &V::panelLevel10AnimatedTransforms);
    t.Field("panelLevel20", &V::panelLevel20).Field("panelLevel20RewardInk", &V::panelLevel20RewardInk);
    t.Field("panelLevel20ButtonGetReward", &V::panelLevel20ButtonGetReward);
    t.Field("panelLevel20AnimatedTransforms", &V::panelLevel20AnimatedTransforms);
    t.Field("soundPop", &V::soundPop).Field("soundComplete", &V::soundComplete);
}

// Without a controller the static selection stands in, so the level number can be read even when
// no game object is there.
std::int64_t DontDropFlowView::Level() const {
    GameController* game = GameController::Instance();
    return game ? game->CurrentLevel() : GameController::selectedLevel();
}

void DontDropFlowView::Awake() {
    const Dorvel::ClickWiring wire(this);
    wire(buttonHint, &DontDropFlowView::ShowHint);
    wire(buttonClose, &DontDropFlowView::Home);
    wire(buttonRetry, &DontDropFlowView::Retry);
    wire(buttonWatchVideo, &DontDropFlowView::BonusReward);
    wire(buttonSkip, &DontDropFlowView::NextLevel);
    wire(buttonNextLevel, &DontDropFlowView::NextLevel);
    wire(panelLevel10ButtonGetReward, &DontDropFlowView::GetShineReward);
    wire(panelLevel10ButtonNextLevel, &DontDropFlowView::NextLevel);
    wire(panelLevel20ButtonGetReward, &DontDropFlowView::GetRainbowReward);
    // Opening a level clears the badge of the part it belongs to. The prefs must be initialized
    // first, so the step is skipped otherwise.
    if (Dorvel::SecurePrefs::IsInitialized())
        Rewards::ChallengeStore::RemoveZeduZizorBadge(Rewards::ChallengeStore::GetZeduZizorPartFromLevel(Level()));
}

void DontDropFlowView::Initialize() {
    const std::int64_t level = Level();
    LevelDirectory* directory = LevelDirectory::Instance();
    const int count = directory ? directory->catalog().GetLevelCount("dont_drop") : 0;
    if (levelText) levelText->SetText(std::to_string(level) + "/" + std::to_string(count));
    // Shown on level 1 until the whole challenge has been completed. With prefs not initialized
    // the challenge counts as not completed, so the tutorial appears.
    SetActive(tutorial, level == 1 && !(Dorvel::SecurePrefs::IsInitialized() && Rewards::ChallengeStore::IsChallengeCompleted("dont_drop")));
    SetActive(panelResult, false);
    SetActive(panelLevel10, false);
    SetActive(panelLevel20, false);
    SetActive(panelTimer, false);
    reward = DontDropMissions::Reward();
    bonusReward = DontDropMissions::BonusReward();
    if (rewardText) rewardText->SetText(std::to_string(reward));
    if (bonusRewardText)
        bonusRewardText->SetText(Dorvel::ToUpperText(Dorvel::Localization::GetText("plus_coins", {{"0", std::to_string(bonusReward)}})) + "?");
    // Everything that PopIn later grows to full size must start at scale 0, or it would stand
    // there complete before its turn.
    for (const auto* list : {&resultAnimatedTransforms, &panelLevel10AnimatedTransforms, &panelLevel20AnimatedTransforms})
        for (GameObject* go : *list) ScaleTo(go, 0);
    SetActive(buttonSkip, false);
    // Counts loads of this screen, retries included. The counter is static and therefore survives
    // the reload, and only an interstitial request sets it back to 0.
    ++interstitialAttempt;
    // Water that falls stays in play in this mode.
    if (WaterDestroyer* killZone = WaterDestroyer::Instance()) killZone->SetEnabled(false);
}

void DontDropFlowView::OnDestroy() {
    // Undoes the switch-off made in Initialize; nothing else in this class turns the kill zone on
    // again.
    if (WaterDestroyer* killZone = WaterDestroyer::Instance()) killZone->SetEnabled(true);
    BaseFlowView::OnDestroy();
}

void DontDropFlowView::HideTutorial() { SetActive(tutorial, false); }

void DontDropFlowView::PlayPopSound() { MainServices::PlaySound(soundPop); }

void DontDropFlowView::UpdateTimer(float seconds) {
    if (!IsShown(panelTimer)) SetActive(panelTimer, true);
    // Rounds up, so 2.1 seconds reads as 3 and the display reaches 0 only when no time is left.
    const int shown = static_cast<int>(std::ceil(seconds));
    if (panelTimerText) panelTimerText->SetText(std::to_string(shown));
}

void DontDropFlowView::HideTimer() { SetActive(panelTimer, false); }

// ---- in the level ----

void DontDropFlowView::ShowHint() {
    if (completed_ || leaving_) return;
    if (isHintShown) {
        MainServices::Alert("hint", Dorvel::Localization::GetText("no_hint"), "ok");
        return;
    }
    Qel::AdProduct hint;
    hint.name = "hint";
    hint.items.push_back({"hint", "booster", 1});
    Rewards::VideoMission mission = Mission();
    // The same one-hint product is recorded as gained and as spent, because the hint is used the
    // moment the video pays it.
    mission.rewardRecord = hint;
    mission.spentProduct = hint;
    // The video can outlast the screen, so the callback holds a weak reference and checks it,
    // together with the win and hint state, before touching anything.
    Engine::WeakRef<DontDropFlowView> self(this);
    Rewards::RewardedVideo::Show(Video("hint", "hint", 1, "dont_drop", "hint", "hint", Level()), [self] {
        DontDropFlowView* view = self.get();
        if (!view || view->completed_ || view->isHintShown) return;
        if (DontDropFlow* rules = Rules()) rules->Hint();
        view->isHintShown = true;
        // Static, so it carries over to the reloaded screen after a retry. Home and a win clear
        // it.
        DontDropFlow::showHintOnRetry = true;
        SetActive(view->buttonHint, false);
    }, mission);
}

void DontDropFlowView::Retry() {
    if (completed_ || leaving_) return;
    ++retryCount;
    TryToShowInterstitial();
    BaseFlowView::Retry();
}

void DontDropFlowView::Home() {
    // Once the next-level step has begun it pays the coins itself, so leaving here as well would
    // pay them twice.
    if (leaving_ || nextStarted_) return;
    // Leaving from the result still collects the coins the win showed.
    if (completed_ && IsShown(panelResult)) MainServices::AddCoins(reward, "challenge_dont_drop");
    leaving_ = true;
    DontDropFlow::showHintOnRetry = false;
    LevelController* level = LevelController::Instance();
    // Only an unfinished level is reported as abandoned; after a win the flow has already ended.
    if (level && !level->isFinished() && level->flow()) level->flow()->OnAbandoned();
    retryCount = 0;
    MainServices::DisableInput();
    // The callback captures nothing from the view, so it can finish the exit even if the screen is
    // gone by then.
    MainServices::FadeShow([] {
        MainServices::EnableInput();
        SpawnedObjects::Clear();
        // A copy, so the name tested and loaded below is the one held before the game scene was
        // left.
        const std::string back = GameController::previousScene;
        if (!LevelNavigation::LeaveGameScene()) return;
        if (back.empty() || !Engine::SceneManager::CanLoad(back)) {
            LevelNavigation::ReturnHome();
            return;
        }
        Rewards::ChallengesController::tabTarget = 1;
        Engine::SceneManager::LoadScene(back, Engine::LoadSceneMode::Additive);
    });
}

// ---- the win ----

void DontDropFlowView::OnCompleted() {
    if (completed_ || leaving_) return;
    completed_ = true;
    const std::int64_t level = Level();
    if (Dorvel::SecurePrefs::IsInitialized()) {
        // Tests for at least level 10, not exactly 10, so a win on level 12 still grants the shiny
        // inks if the first is missing. The panels further down need the exact level, so that win
        // shows the ordinary result.
        if (level >= LevelInkShineUnlocked && !Cosmetics::HasItem(Cosmetics::Type::Ink, kShinyInks[0]))
            for (const char* ink : kShinyInks) Unlock(ink);
        if (level >= LevelInkRainbowUnlocked) Unlock(kRainbowInk);
    }
    DontDropFlow::showHintOnRetry = false;
    if (level == LevelInkShineUnlocked) {
        MainServices::DisableInput();
        for (auto [tile, ink] : {std::pair{panelLevel10RewardInk1, kShinyInks[0]}, std::pair{panelLevel10RewardInk2, kShinyInks[1]},
                                 std::pair{panelLevel10RewardInk3, kShinyInks[2]}})
            if (tile) tile->Init(ink);
        // With stars on main level 25 the next part is open and the panel offers the next level.
        // Otherwise it offers only the reward button, which leads out of the game scene.
        const bool part2 = MainStars(Part2UnlockLevelRequirement) > 0;
        SetActive(panelLevel10TextGetReward, !part2);
        SetActive(panelLevel10ButtonGetReward, !part2);
        SetActive(panelLevel10TextNextLevel, part2);
        SetActive(panelLevel10ButtonNextLevel, part2);
        StartCoroutine(InkSequence(panelLevel10, panelLevel10AnimatedTransforms));
    } else if (level == LevelInkRainbowUnlocked) {
        MainServices::DisableInput();
        if (panelLevel20RewardInk) panelLevel20RewardInk->Init(kRainbowInk);
        StartCoroutine(InkSequence(panelLevel20, panelLevel20AnimatedTransforms));
    } else {
        StartCoroutine(ResultSequence());
    }
    retryCount = 0;
}

// Swaps the level for the panel while the fade covers the screen, then sets done, which the
// calling coroutine polls each frame. The flag is shared because the callback runs after this
// method has returned. Input, fade and spawned objects are restored before the view is checked, so
// a destroyed screen does not leave input disabled.
void DontDropFlowView::Reveal(GameObject* panel, bool playComplete, std::shared_ptr<bool> done) {
    Engine::WeakRef<DontDropFlowView> self(this);
    Engine::WeakRef<GameObject> shown(panel);
    MainServices::FadeShow([self, shown, playComplete, done] {
        MainServices::EnableInput();
        MainServices::FadeHide();
        SpawnedObjects::Clear();
        DontDropFlowView* view = self.get();
        if (!view) return;
        if (LevelController* level = LevelController::Instance()) level->gameObject()->SetActive(false);
        SetActive(view->panelGame, false);
        SetActive(shown.get(), true);
        if (playComplete) MainServices::PlaySound(view->soundComplete);
        *done = true;
    });
}

// Starts the parts 0.1 s apart with 0.3 s tweens, so they overlap: three parts start at 0, 0.1 and
// 0.2 s and the last settles at 0.5 s. The list is held by reference across the waits, so it must
// outlive the coroutine; callers pass the view's own vectors. With activeOnly, hidden parts cost
// no pause.
Engine::Task DontDropFlowView::PopIn(const std::vector<GameObject*>& animated, bool activeOnly) {
    for (GameObject* go : animated) {
        if (!go || (activeOnly && !go->activeInHierarchy())) continue;
        Engine::Tweens::Scale(go->transform(), 1.0f, 0.3f).SetEase(Engine::Ease::OutBack);
        co_await Engine::Wait::For(0.1f);
    }
}

Engine::Task DontDropFlowView::ResultSequence() {
    MainServices::DisableInput();
    co_await Engine::Wait::For(1.0f);
    SetActive(buttonNextLevel, false);
    // The bonus video is offered only after a hint was used. Without one, the plain next button
    // takes the place of both the video and skip buttons.
    if (!isHintShown) {
        SetActive(bonusRewardText, false);
        SetActive(buttonWatchVideo, false);
        SetActive(buttonSkip, false);
        SetActive(buttonNextLevel, true);
    }
    auto done = std::make_shared<bool>(false);
    Reveal(panelResult, false, done);
    while (!*done) co_await Engine::Wait::NextFrame();
    co_await PopIn(resultAnimatedTransforms, false);
    if (!IsShown(buttonWatchVideo)) co_return;
    // Skip appears 1.5 s after the parts, leaving the video as the only offer until then. The
    // player may have moved on during the wait, hence the nextStarted_ test.
    co_await Engine::Wait::For(1.5f);
    if (nextStarted_ || !buttonSkip) co_return;
    ScaleTo(buttonSkip->gameObject(), 0);
    SetActive(buttonSkip, true);
    Engine::Tweens::Scale(buttonSkip->gameObject()->transform(), 1.0f, 0.2f).SetEase(Engine::Ease::OutBack);
}

Engine::Task DontDropFlowView::InkSequence(GameObject* panel, const std::vector<GameObject*>& animated) {
    co_await Engine::Wait::For(1.0f);
    auto done = std::make_shared<bool>(false);
    Reveal(panel, true, done);
    while (!*done) co_await Engine::Wait::NextFrame();
    co_await PopIn(animated, true);
}

void DontDropFlowView::BonusReward() {
    if (nextStarted_ || !IsShown(panelResult)) return;
    Engine::WeakRef<DontDropFlowView> self(this);
    Rewards::RewardedVideo::ShowWithRecord(
        Video("bonus_reward", "coin", bonusReward, "dont_drop_bonus_reward", "currency", "bonus_reward", Level()),
        [self]() -> std::optional<Qel::AdProduct> {
            DontDropFlowView* view = self.get();
            if (!view || view->nextStarted_) return std::nullopt;
            // With the default amounts, 5 plus 15 makes 20. The sum is only stored here; NextLevel
            // below pays it, so the raise must come before that call.
            view->reward += view->bonusReward;
            if (view->rewardText) view->rewardText->SetText(std::to_string(view->reward));
            Qel::AdProduct record;
            record.name = "bonus_reward";
            record.virtualCurrencies.push_back({"coin", "coin", view->reward});
            view->NextLevel();
            return record;
        },
        Mission());
}

void DontDropFlowView::NextLevel() {
    // Shared by three buttons. Setting nextStarted_ at once also blocks Home and the bonus
    // callback while the sequence waits.
    if (nextStarted_ || leaving_ || !completed_) return;
    nextStarted_ = true;
    StartCoroutine(NextLevelSequence());
}

Engine::Task DontDropFlowView::NextLevelSequence() {
    MainServices::DisableInput();
    // Only the result panel pays coins; the ink panels gave their inks in OnCompleted.
    const bool fromResult = IsShown(panelResult);
    if (fromResult) {
        MainServices::AddCoins(reward, "challenge_dont_drop");
        if (auto* effect = CurrencyEffectController::Instance())
            effect->SpawnCoins(reward, panelReward ? panelReward->transform()->position() : Engine::Vec2{}, PanelCoins::Instance());
    }
    // Saved before the wait and the ad, so coins already added are kept if the game closes during
    // either.
    MainServices::SaveProgress();
    if (fromResult) co_await Engine::Wait::For(1.5f);
    TryToShowInterstitial();
    LevelDirectory* directory = LevelDirectory::Instance();
    const std::int64_t next = directory ? directory->progress().GetLevelCurrent("dont_drop") : Level() + 1;
    const int count = directory ? directory->catalog().GetLevelCount("dont_drop") : 0;
    // Returns to the hub after the last level, or from level 15 on while main level 60 has no
    // stars: winning 14 leads on to the next level, winning 15 does not. Without a directory count
    // is 0, so the hub is chosen too.
    const bool toHub = next > count || (MainStars(Part3UnlockLevelRequirement) <= 0 && Level() >= LevelPart2Completed);
    if (!toHub) {
        // Must be set before the reload below, which starts whatever level is stored.
        GameController::SetGameInfo("dont_drop", next);
        ResetRetryCounter();
    }
    leaving_ = true;
    MainServices::DisableInput();
    MainServices::FadeShow([toHub] {
        MainServices::EnableInput();
        SpawnedObjects::Clear();
        if (!toHub) {
            LevelNavigation::ReloadGameScene();
            return;
        }
        LevelNavigation::LeaveGameScene();
        Rewards::ChallengesController::tabTarget = 1;
        Engine::SceneManager::LoadScene(kHubScene, Engine::LoadSceneMode::Additive);
    });
}

void DontDropFlowView::GetShineReward() { InkReward(); }
void DontDropFlowView::GetRainbowReward() { InkReward(); }

// Only navigates, since the inks were unlocked at the win. The cosmetics scene is loaded
// additively, on top of what is already there.
void DontDropFlowView::InkReward() {
    if (leaving_ || nextStarted_ || !completed_) return;
    leaving_ = true;
    MainFlowView::ResetRetryCounter();
    MainServices::DisableInput();
    MainServices::FadeShow([] {
        MainServices::EnableInput();
        SpawnedObjects::Clear();
        if (LevelNavigation::LeaveGameScene()) LevelNavigation::ReturnHome();
        if (Engine::SceneManager::CanLoad("Cosmetic")) Engine::SceneManager::LoadScene("Cosmetic", Engine::LoadSceneMode::Additive);
    });
}

// ---- interstitials ----

bool DontDropFlowView::IsInterstitialEnabled() const { return DontDropMissions::Tunable("challengeZeduZizorInterEnabled", 1) > 0; }

bool DontDropFlowView::CanShowInterstitial() const {
    // With the default of 5, the first four loads request nothing and a retry or next-level step
    // on the fifth does.
    return IsInterstitialEnabled() && interstitialAttempt >= DontDropMissions::Tunable("challengeZeduZizorInterAttempt", 5);
}

void DontDropFlowView::TryToShowInterstitial() {
    if (!CanShowInterstitial()) return;
    GameController* game = GameController::Instance();
    Qel::AdPlacementRules::Instance().ShowInterstitialAd({game ? game->CurrentLevelID() : "", "challenge_dont_spill"}, "dont_drop",
                                                         "dont_spill", "dont_spill", DontDropMissions::AdParameters(Level()));
    // Starts the count again after each request, whatever came of it.
    interstitialAttempt = 0;
}

}  // namespace Water::Flows::Views
