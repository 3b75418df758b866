/*
 * Runs the mode-independent part of a hearts level's screen: drawing the row, locking the close
 * button, spending lives and guarding a pay-out. The counts sit in the Lives record that a
 * subclass returns from lives(), so they outlast the view, and each new view draws its row from
 * them. Awake wires the clicks, and Initialize routes the game controller's failures into the
 * virtual Retry. SpendLife, RevealGiveUp, ReloadAfterRevive and BeginPayOut are steps for
 * subclasses to call; nothing here calls them.
 */
#include "modes/boss/LivesFlowView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/resources/Template.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ui/ClickWiring.h"
#include "modes/standard/LevelHud.h"
#include "modes/standard/MainFlowLinks.h"
#include "modes/standard/MainServices.h"
#include "modes/standard/ScreenObjects.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelController.h"

namespace Water::Flows::Views {

using Engine::GameObject;
using namespace ScreenObjects;

void LivesFlowView::Describe(Engine::TypeBuilder& t) {
    using V = LivesFlowView;
    t.Field("panelGame", &V::panelGame).Field("panelTimer", &V::panelTimer).Field("panelTimerText", &V::panelTimerText).Field("levelText", &V::levelText);
    t.Field("buttonClose", &V::buttonClose).Field("buttonRetry", &V::buttonRetry).Field("buttonShop", &V::buttonShop);
    t.Field("panelLives", &V::panelLives).Field("heartSlot", &V::heartSlot).Field("panelRetryRV", &V::panelRetryRV);
    t.Field("panelRetryRVText", &V::panelRetryRVText).Field("panelRetryRVGiveUp", &V::panelRetryRVGiveUp);
    t.Field("buttonRetryRVWatch", &V::buttonRetryRVWatch).Field("buttonRetryRVGiveUp", &V::buttonRetryRVGiveUp);
    t.Field("panelResult", &V::panelResult).Field("panelResultRewardText", &V::panelResultRewardText);
}

void LivesFlowView::Awake() {
    // Pointers to virtual members dispatch on the object's real type, so Home and
    // WatchRetryRewardedVideo reach the subclass's overrides.
    const Dorvel::ClickWiring wire(this);
    wire(buttonClose, &LivesFlowView::Home);
    wire(buttonRetry, &LivesFlowView::ButtonRetry_OnClick);
    wire(buttonShop, &LivesFlowView::Shop);
    wire(buttonRetryRVWatch, &LivesFlowView::WatchRetryRewardedVideo);
    wire(buttonRetryRVGiveUp, &LivesFlowView::SkipRevive);
}

void LivesFlowView::Initialize() {
    GameController* game = GameController::Instance();
    level_ = game ? game->CurrentLevel() : GameController::selectedLevel();
    SetActive(panelRetryRV, false);
    SetActive(panelResult, false);
    SetActive(panelTimer, false);
    if (levelText) levelText->SetText(std::to_string(level_));
    if (game) {
        // The callback is stored in the game controller, so it holds the view weakly and does
        // nothing once the view is gone.
        Engine::WeakRef<LivesFlowView> self(this);
        game->customFailedRetry = [self] {
            if (LivesFlowView* view = self.get()) view->Retry();
        };
    }
    BuildHearts();
}

// Fills slots from the left: with maxLives 3 and life 2, slots 0 and 1 show their filled heart and
// slot 2 does not. Slots are appended to heartSlots_, so this must run once per view.
void LivesFlowView::BuildHearts() {
    if (!panelLives) return;
    const Lives& run = lives();
    for (int i = 0; i < run.maxLives; ++i) {
        GameObject* slot = Engine::Templates::Instantiate(heartSlot, panelLives->transform());
        if (!slot) break;
        slot->SetActive(true);
        heartSlots_.push_back(slot);
        Engine::Transform* t = slot->transform();
        GameObject* filled = t->childCount() > 0 ? t->GetChild(0)->gameObject() : nullptr;
        if (filled) filled->SetActive(i < run.life);
        if (i == 0) firstHeartIcon = filled;
    }
}

int LivesFlowView::heartsShown() const {
    int shown = 0;
    for (GameObject* slot : heartSlots_) {
        Engine::Transform* t = slot->transform();
        // activeInHierarchy also looks at the parents, so a hidden row counts as 0 whatever the
        // lives are.
        if (t->childCount() > 0 && t->GetChild(0)->gameObject()->activeInHierarchy()) ++shown;
    }
    return shown;
}

void LivesFlowView::Update() {
    const bool countdown = LevelHud::UpdateCountdown(panelTimer, panelTimerText, !forceHideTimer);
    LevelController* level = LevelController::Instance();
    const bool simulated = level && level->isSimulated();
    if (buttonClose) buttonClose->SetInteractable(!countdown && (!closeOnlyBeforeSimulation() || !simulated));
}

void LivesFlowView::ButtonRetry_OnClick() {
    // SpendLife subtracts without a check, so this guard keeps a click on an empty row from
    // starting another retry.
    if (lives().life > 0) Retry();
}

void LivesFlowView::SkipRevive() {
    MainServices::SaveProgress();
    Home();
}

void LivesFlowView::Shop() {
    if (MainFlowLinks::Get().openShop) MainFlowLinks::Get().openShop();
}

void LivesFlowView::Cosmetic() {
    if (MainFlowLinks::Get().openCosmetic) MainFlowLinks::Get().openCosmetic();
}

// Going from 3 lives to 2 returns true; going from 1 to 0 returns false. retryCount rises in both
// cases, so the attempt that empties the row is counted too.
bool LivesFlowView::SpendLife() {
    Lives& run = lives();
    --run.life;
    ++run.retryCount;
    return run.life > 0;
}

Engine::Task LivesFlowView::RevealGiveUp() {
    co_await Engine::Wait::For(1.25f);
    if (panelRetryRVGiveUp) {
        panelRetryRVGiveUp->SetActive(true);
        Engine::Tweens::Scale(panelRetryRVGiveUp->transform(), 1.0f, 0.3f).SetEase(Engine::Ease::OutBack);
    }
}

void LivesFlowView::ReloadAfterRevive(int newLives) {
    Lives& run = lives();
    run.maxLives = newLives;
    run.life = newLives;
    outOfLives_ = false;
    // The qualified call bypasses the subclass's Retry override, and retryCount stays as it is.
    // The lives are refilled first because the reloaded screen draws its hearts from them.
    BaseFlowView::Retry();
}

bool LivesFlowView::BeginPayOut() {
    // payingOut_ is not cleared here, so a second tap during a pay-out gets false and must not pay
    // again.
    if (payingOut_) return false;
    payingOut_ = true;
    MainServices::DisableInput();
    return true;
}

}  // namespace Water::Flows::Views
