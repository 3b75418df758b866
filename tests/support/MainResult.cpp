/*
 * Plays through the result screen of a won level by stepping frames and injecting pointer events.
 * Each wait is bounded by a number of frames, and the view may be destroyed during any of them, so
 * it is watched through a weak reference.
 */
#include "tests/support/MainResult.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "modes/standard/FillBonusPanel.h"
#include "modes/standard/MainFlowView.h"
#include "puzzle/level/GameController.h"

namespace Testing {

namespace {

// Tests done before each frame and once more after the last, so a condition that already holds
// costs no frame and one met on the final frame still counts.
template <class Pred>
bool StepUntil(GameHarness& game, Pred done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) game.Step();
    return done();
}

void Click(GameHarness& game, Engine::GameObject* go) {
    const Engine::Vec2 at = go->transform()->position();
    Engine::Input::InjectPointerDown(at);
    game.Step();
    Engine::Input::InjectPointerUp(at);
    game.Step();
}

}  // namespace

bool PassMainResult(GameHarness& game) {
    auto* controller = Water::GameController::Instance();
    auto* view = controller ? dynamic_cast<Water::Flows::Views::MainFlowView*>(controller->view()) : nullptr;
    if (!view) return false;
    Engine::WeakRef<Water::Flows::Views::MainFlowView> screen(view);
    // Null when the view has no bonus panel or button; the first wait then ends only with the
    // result sequence.
    Engine::GameObject* decline = view->fillBonus() && view->fillBonus()->panelFillBonusButtonClaimCoinsDecline
                                       ? view->fillBonus()->panelFillBonusButtonClaimCoinsDecline->gameObject()
                                       : nullptr;
    // Either the bottle's decline button comes, or (no first win) the result ends without it.
    if (!StepUntil(game, [&] { return !screen || view->resultSequenceDone() || (decline && decline->activeInHierarchy()); }, 60 * 15) ||
        !screen)
        return false;
    if (!view->resultSequenceDone()) {
        game.Step(30);  // it pops in
        Click(game, decline);
    }
    // A vanished view also ends the wait, hence the separate test of screen. The limit is 60 * 15
    // = 900 frames.
    if (!StepUntil(game, [&] { return !screen || view->resultSequenceDone(); }, 60 * 15) || !screen) return false;
    Click(game, view->buttonNextLevel->gameObject());
    return true;
}

}  // namespace Testing
