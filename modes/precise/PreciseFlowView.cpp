/*
 * Shows the state of a Precise run and carries it from one glass to the next. Initialize draws the
 * level, lives and tutorial from the static counters of PreciseFlow; the flow then calls in for
 * the countdown, mission events, retries and the revive panel. A win starts ResultSequence, which
 * pays, waits and either moves on a glass or ends the run. retryCount is static and survives the
 * reload between attempts, so every path that begins a new count must clear it after calling
 * Retry, which raises it.
 */
#include "modes/precise/PreciseFlowView.h"

#include <cmath>

#include "economy/currency/CurrencyEffectController.h"
#include "economy/currency/PanelCurrency.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "foundation/localization/Localization.h"
#include "foundation/localization/TextCase.h"
#include "foundation/remote/RemoteVars.h"
#include "foundation/ui/PopupAlert.h"
#include "modes/boss/MissionEvents.h"
#include "modes/precise/PreciseFlow.h"
#include "modes/standard/MainServices.h"
#include "modes/standard/ScreenObjects.h"
#include "monetisation/ads/AdPlacementRules.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/LevelNavigation.h"
#include "puzzle/level/SpawnedObjects.h"
#include "rewards/challenges/ChallengeStore.h"
#include "rewards/challenges/ChallengesController.h"

namespace Water::Flows::Views {

using namespace ScreenObjects;

void PreciseFlowView::Describe(Engine::TypeBuilder& t) {
    ReviveFlowView::Describe(t);
    using V = PreciseFlowView;
    t.Field("levelText", &V::levelText).Field("panelTimer", &V::panelTimer).Field("panelTimerText", &V::panelTimerText);
    t.Field("activeLives", &V::activeLives);
}

void PreciseFlowView::Initialize() {
    if (levelText)
        levelText->SetText(std::to_string(PreciseFlow::currentLevel) + "/" + std::to_string(PreciseFlow::GlassCount()));
    // Icons below the number of lives are lit: with 2 lives left, icons 0 and 1 show and icon 2 is
    // hidden.
    for (std::size_t i = 0; i < activeLives.size(); ++i) SetActive(activeLives[i], static_cast<int>(i) < PreciseFlow::currentLives);
    SetActive(tutorial, PreciseFlow::currentLevel == 1);
    SetActive(panelRevive, false);
    SetActive(panelTimer, false);
}

void PreciseFlowView::UpdateTimer(float seconds) {
    SetActive(panelTimer, true);
    // Rounded up, so 2.3 seconds left reads 3 and the text does not drop to 0 while time remains.
    if (panelTimerText) panelTimerText->SetText(std::to_string(static_cast<int>(std::ceil(seconds))));
}

void PreciseFlowView::HideTimer() { SetActive(panelTimer, false); }

void PreciseFlowView::ShowRevive() {
    for (Engine::GameObject* life : activeLives) SetActive(life, false);
    SetActive(panelRevive, true);
}

void PreciseFlowView::SendMission(const std::string& event) const {
    MissionEvents mission{"Challenge", "Precise", PreciseFlow::currentLevel};
    // The attempt number is 1-based, so the first try, with retryCount 0, is reported as 1. Other
    // event names are ignored.
    if (event == "missionStarted") mission.Started(retryCount + 1);
    else if (event == "missionFailed") mission.Failed(retryCount + 1);
    else if (event == "missionCompleted") mission.Completed(retryCount + 1, kCoinsPerGlass);
}

void PreciseFlowView::OnCompleted() {
    // Guards the payout: a second call would pay the coins again and advance two glasses.
    if (resultStarted_) return;
    resultStarted_ = true;
    StartCoroutine(ResultSequence());
}

Engine::Task PreciseFlowView::ResultSequence() {
    // The coins are credited before the wait, so the payment does not depend on the rest of the
    // sequence running.
    MainServices::AddCoins(kCoinsPerGlass, "challenge_precise");
    if (auto* effect = CurrencyEffectController::Instance()) effect->SpawnCoins(kCoinsPerGlass, glassPosition, PanelCoins::Instance());
    co_await Engine::Wait::For(1.5f);
    SendMission("missionCompleted");
    if (PreciseFlow::currentLevel < PreciseFlow::GlassCount()) {
        // Must come before the level is raised, because the ad rule and its parameters use the
        // number of the glass just finished.
        TryToShowInterstitial();
        ++PreciseFlow::currentLevel;
        Retry();
    } else {
        // Last glass: the challenge is marked complete and the counters go back to their start
        // before the scene is left, so the next entry begins at glass 1 with full lives.
        Rewards::ChallengeStore::SetChallengeCompleted("precise", true);
        PreciseFlow::ResetProgress();
        // Makes a late revive answer or a press on Home do nothing while the fade runs.
        leaving_ = true;
        MainServices::DisableInput();
        MainServices::FadeShow([] {
            MainServices::EnableInput();
            SpawnedObjects::Clear();
            Engine::SceneManager::UnloadSceneAsync(GameController::kSceneName);
            if (Engine::SceneManager::CanLoad(Rewards::ChallengesController::kSceneName)) {
                Rewards::ChallengesController::tabTarget = 3;
                Engine::SceneManager::LoadScene(Rewards::ChallengesController::kSceneName, Engine::LoadSceneMode::Additive);
            } else {
                LevelNavigation::ReturnHome();
            }
        });
    }
    // Cleared after Retry has raised it, so the next glass starts again at attempt 1.
    retryCount = 0;
    MainServices::SaveProgress();
}

void PreciseFlowView::Retry() {
    ++retryCount;
    BaseFlowView::Retry();
}

void PreciseFlowView::Revive() {
    // The video finishes later, when this view may be gone, so the callback holds a weak
    // reference. A revive refills the lives but keeps the current glass.
    Engine::WeakRef<PreciseFlowView> self(this);
    ShowReviveVideo("precise", "Precise", [self] {
        PreciseFlowView* view = self.get();
        if (!view || view->leaving_) return;
        PreciseFlow::ResetLives();
        view->Retry();
    });
}

void PreciseFlowView::SkipRevive() {
    // Declining costs the run: play restarts at glass 1 with full lives. The count is zeroed last
    // because Retry has just raised it.
    PreciseFlow::ResetProgress();
    Retry();
    retryCount = 0;
}

bool PreciseFlowView::IsInterstitialEnabled() {
    // Without a remote value the default of 1 leaves these ads on; 0 or less turns them off.
    return Dorvel::RemoteVars::GetOr<std::int32_t>("challengePreciseInterEnabled", 1) > 0;
}

bool PreciseFlowView::CanShowInterstitial() {
    const int glass = PreciseFlow::currentLevel;
    // Ads follow glasses 4, 7 and 9, but the caller asks only when another glass is left: in a run
    // of 9, finishing glass 9 shows none.
    return IsInterstitialEnabled() && (glass == 4 || glass == 7 || glass == 9);
}

void PreciseFlowView::TryToShowInterstitial() {
    if (!CanShowInterstitial()) return;
    GameController* game = GameController::Instance();
    Qel::AdPlacementRules::Instance().ShowInterstitialAd(
        {game ? game->CurrentLevelID() : "", "challenge_precise"}, "precise", "precise", "precise",
        Qel::AdParameters{{"mission_type", "Challenge"}, {"mission_name", "Precise"},
                          {"level_num", std::to_string(PreciseFlow::currentLevel)}});
}

void PreciseFlowView::Home() {
    // Once the result sequence has begun, Home is ignored so that the payout and the move to the
    // next glass are not interrupted.
    if (leaving_ || resultStarted_) return;
    PopupAlert* box = PopupAlert::Create(Dorvel::Localization::GetText("quit"), Dorvel::Localization::GetText("precise_quit_confirm"));
    // If the dialog cannot be made the player still gets out, just without being asked.
    if (!box) {
        Leave();
        return;
    }
    Engine::WeakRef<PreciseFlowView> self(this);
    box->AddAction(Dorvel::ToUpperText(Dorvel::Localization::GetText("no")), {});
    box->AddAction(Dorvel::ToUpperText(Dorvel::Localization::GetText("yes")), [self] {
        if (PreciseFlowView* view = self.get()) view->Leave();
    });
    box->Show();
}

void PreciseFlowView::Leave() {
    if (leaving_) return;
    leaving_ = true;
    // The attempt count is cleared, but the current glass and the remaining lives are left as they
    // are.
    retryCount = 0;
    if (!GameController::previousScene.empty()) Rewards::ChallengesController::tabTarget = 3;
    BaseFlowView::Home();
}

}  // namespace Water::Flows::Views
