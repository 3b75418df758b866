/*
 * Connects the buttons of a challenge screen to its actions and builds the video request for a
 * revive. Revive and SkipRevive are left to the derived screens, which can call ShowReviveVideo
 * with their own callback.
 */
#include "modes/ReviveFlowView.h"

#include <optional>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "foundation/ui/ClickWiring.h"
#include "modes/standard/ScreenObjects.h"
#include "puzzle/level/GameController.h"
#include "rewards/offers/RewardedVideo.h"

namespace Water::Flows::Views {

void ReviveFlowView::Describe(Engine::TypeBuilder& t) {
    // Adds the base fields; panelGame is among them, and HudBand gives a default band while it is
    // null.
    CoveredFlowView::Describe(t);
    using V = ReviveFlowView;
    t.Field("tutorial", &V::tutorial).Field("panelRevive", &V::panelRevive).Field("buttonHome", &V::buttonHome);
    t.Field("buttonRevive", &V::buttonRevive).Field("buttonSkipRevive", &V::buttonSkipRevive);
}

void ReviveFlowView::Awake() {
    // A derived screen that overrides Awake must call this one, or these three buttons stay
    // unconnected.
    const Dorvel::ClickWiring wire(this);
    wire(buttonHome, &ReviveFlowView::Home);
    wire(buttonRevive, &ReviveFlowView::Revive);
    wire(buttonSkipRevive, &ReviveFlowView::SkipRevive);
}

void ReviveFlowView::HideTutorial() { ScreenObjects::SetActive(tutorial, false); }

void ReviveFlowView::ShowReviveVideo(const char* source, const char* missionName, std::function<void()> onWatched) {
    GameController* game = GameController::Instance();
    Rewards::VideoRequest request;
    // Without a game controller the request carries an empty id and level 1.
    request.levelId = game ? game->CurrentLevelID() : "";
    request.reason = request.resourceName = request.placement1 = request.placement2 = "revive";
    request.quantity = 1;
    request.source = source;
    request.level = game ? game->CurrentLevel() : 1;
    Rewards::RewardedVideo::Show(request, std::move(onWatched), {"Challenge", missionName, std::nullopt, std::nullopt});
}

}  // namespace Water::Flows::Views
