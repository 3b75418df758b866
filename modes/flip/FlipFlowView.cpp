/*
 * Shows the score and the best score, stores new bests and handles the ways out of a run. FlipFlow
 * pushes scores in through SetScore and opens the revive panel after a loss with points; from
 * there Revive or SkipRevive reloads the scene. leaving_ is shared by Revive, SkipRevive and Home,
 * so only one of them takes effect. Score, coins and the interstitial count cross a reload in
 * statics.
 */
#include "modes/flip/FlipFlowView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "foundation/remote/RemoteVars.h"
#include "modes/boss/MissionEvents.h"
#include "modes/flip/FlipFlow.h"
#include "modes/standard/MainServices.h"
#include "modes/standard/ScreenObjects.h"
#include "monetisation/ads/AdPlacementRules.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelDirectory.h"
#include "puzzle/level/LevelNavigation.h"
#include "puzzle/level/SpawnedObjects.h"
#include "rewards/challenges/ChallengeStore.h"
#include "rewards/challenges/ChallengesController.h"

namespace Water::Flows::Views {

using namespace ScreenObjects;

namespace {

int Tunable(const char* id, int fallback) {
    return Dorvel::RemoteVars::GetOr<std::int32_t>(id, fallback);
}

std::int64_t Level() {
    GameController* game = GameController::Instance();
    return game ? game->CurrentLevel() : 1;
}

}  // namespace

void FlipFlowView::Describe(Engine::TypeBuilder& t) {
    ReviveFlowView::Describe(t);
    using V = FlipFlowView;
    t.Field("scoreText", &V::scoreText).Field("bestScoreText", &V::bestScoreText);
}

void FlipFlowView::Initialize() {
    // The stored best must be read before SetScore below, which compares against it and would
    // otherwise save a lower score as a new best.
    bestScore = LevelDirectory::Instance()->progress().GetLevelStars("flip", 1);
    if (bestScoreText) bestScoreText->SetText(std::to_string(bestScore));
    SetScore(currentScore);
    SetActive(tutorial, true);
    SetActive(panelRevive, false);
    ++interstitialAttempt;
}

void FlipFlowView::SetScore(const Dorvel::SecureInt& score) {
    if (scoreText) scoreText->SetText(score.ToString());
    // Only a strictly higher score is stored, so equalling the best causes no save.
    if (bestScore < score.Value()) {
        bestScore = score.Value();
        if (bestScoreText) bestScoreText->SetText(std::to_string(bestScore));
        StoreBest(bestScore);
    }
    currentScore = score;
}

void FlipFlowView::StoreBest(int score) const {
    LevelDirectory::Instance()->progress().CompleteLevel("flip", 1, score, 0);
    // The challenge states are refreshed after the level result is in and before the save.
    Rewards::ChallengeStore::UpdateChallengeLevelStates();
    MainServices::SaveProgress();
}

void FlipFlowView::ShowRevive() { SetActive(panelRevive, true); }

void FlipFlowView::SendMission(const std::string& event) const {
    const MissionEvents mission{"Challenge", "Vovude Glass"};
    if (event == "missionStarted") mission.Started(1);
    else if (event == "missionCompleted") mission.Completed(1, FlipFlow::CoinGained);
}

void FlipFlowView::TrackComplete() {
    // The event reports CoinGained, so it has to be sent before the counter is cleared.
    SendMission("missionCompleted");
    FlipFlow::CoinGained = 0;
}

void FlipFlowView::Revive() {
    if (leaving_) return;
    Engine::WeakRef<FlipFlowView> self(this);
    ShowReviveVideo("flip", "Vovude Glass", [self] {
        FlipFlowView* view = self.get();
        // Checked again because the player may have left through another button while the video
        // was pending. leaving_ is set only here, so if this callback never comes, the other
        // buttons still work.
        if (!view || view->leaving_) return;
        view->leaving_ = true;
        // The score travels by value, as the fade callback does not rely on the view still
        // existing.
        const Dorvel::SecureInt carried = view->currentScore;
        MainServices::DisableInput();
        MainServices::FadeShow([carried] {
            MainServices::FadeHide();
            MainServices::EnableInput();
            SpawnedObjects::Clear();
            // Must be set before the reload, as the next attempt's OnReady picks it up. No
            // completion is tracked here, so the coins of the revived run go on adding up.
            FlipFlow::reviveScore = carried;
            LevelNavigation::ReloadGameScene("flip", 1);
        });
    });
}

void FlipFlowView::SkipRevive() {
    if (leaving_) return;
    leaving_ = true;
    TryToShowInterstitial();
    StoreBest(currentScore.Value());
    Engine::WeakRef<FlipFlowView> self(this);
    MainServices::DisableInput();
    MainServices::FadeShow([self] {
        MainServices::EnableInput();
        SpawnedObjects::Clear();
        // The completion event needs the view and is skipped if it is gone; the reload happens
        // either way.
        if (FlipFlowView* view = self.get()) view->TrackComplete();
        LevelNavigation::ReloadGameScene("flip", 1);
    });
}

void FlipFlowView::Home() {
    if (leaving_) return;
    leaving_ = true;
    StoreBest(currentScore.Value());
    if (!GameController::previousScene.empty()) Rewards::ChallengesController::tabTarget = 2;
    BaseFlowView::Home();
}

bool FlipFlowView::IsInterstitialEnabled() { return Tunable("challengeVovudeInterEnabled", 1) > 0; }

bool FlipFlowView::CanShowInterstitial() {
    // With the fallback of 3, the third load since the last request is the first that may show an
    // ad, because Initialize counts each load.
    return IsInterstitialEnabled() && interstitialAttempt >= Tunable("challengeVovudeInterAttempt", 3);
}

void FlipFlowView::TryToShowInterstitial() {
    if (!CanShowInterstitial()) return;
    GameController* game = GameController::Instance();
    Qel::AdPlacementRules::Instance().ShowInterstitialAd(
        {game ? game->CurrentLevelID() : "", "challenge_vovude_glass"}, "vovude_glass", "vovude_glass", "vovude_glass",
        Qel::AdParameters{{"mission_type", "Challenge"}, {"mission_name", "Vovude Glass"}, {"level_num", std::to_string(Level())}});
    // Reset once the ad is requested, whether or not it is shown.
    interstitialAttempt = 0;
}

}  // namespace Water::Flows::Views
