/*
 * Default button actions of a mode's screen: Home and Retry go to the game controller, and presses
 * other than Retry are counted in the stored preferences. Without a controller or initialised
 * preferences, that part is skipped.
 */
#include "puzzle/level/BaseFlowView.h"

#include "foundation/prefs/SecurePrefs.h"
#include "puzzle/level/GameController.h"

namespace Water::Flows::Views {

void BaseFlowView::Home() {
    if (GameController* game = GameController::Instance()) game->Home();
    if (Dorvel::SecurePrefs::IsInitialized()) Dorvel::SecurePrefs::AddLong("tracker_home_push", 1);
}

void BaseFlowView::Retry() {
    if (GameController* game = GameController::Instance()) game->Retry();
}

void BaseFlowView::Gacha() {
    if (Dorvel::SecurePrefs::IsInitialized()) Dorvel::SecurePrefs::AddLong("tracker_spinwheel_push", 1);
}

void BaseFlowView::GachaBall() {
    if (Dorvel::SecurePrefs::IsInitialized()) Dorvel::SecurePrefs::AddLong("tracker_gacha_push", 1);
}

}  // namespace Water::Flows::Views
