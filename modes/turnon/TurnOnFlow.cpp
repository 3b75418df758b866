/*
 * Collects pipes, bulbs and pinwheels as they spawn, then turns the pinwheels' summed power into a
 * moving bar, the bulbs' mood and the win verdict. Items are held by weak reference, so one that
 * is gone is skipped. The view is looked up on each update and may be absent; the rules run on
 * without it.
 */
#include "modes/turnon/TurnOnFlow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "modes/turnon/TurnOnFlowView.h"
#include "puzzle/drawing/DrawController.h"
#include "puzzle/items/PowerItems.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/water/Pipe.h"

namespace Water::Flows {

void TurnOnFlow::OnInitialized() {
    // Owned by the level, which owns these rules: the listener goes with them.
    DrawController* draw = DrawController::Instance();
    LevelController* level = LevelController::Instance();
    if (draw && level) draw->onDrawEnded.AddListener(level, [this] { DrawController_onDrawEnded(); });
}

void TurnOnFlow::DrawController_onDrawEnded() {
    if (DrawController* draw = DrawController::Instance()) draw->SetDrawMode(DrawController::DrawMode::Disabled);
}

void TurnOnFlow::OnItemSpawned(Items::Item* item) {
    if (!item) return;
    const std::string& name = item->gameObject()->name();
    if (name == "Pipe")
        if (auto* p = dynamic_cast<Items::Pipe*>(item)) pipes_.emplace_back(p);
    if (name == "LightBulb")
        if (auto* b = dynamic_cast<Items::LightBulb*>(item)) lightBulbs_.emplace_back(b);
    // Matched by type alone, unlike the two above, which need the object name too. Two pinwheels
    // of 50 make a total of 100.
    if (auto* pinwheel = dynamic_cast<Items::PinwheelPower1*>(item)) {
        powerGenerators_.emplace_back(pinwheel);
        maxPower_ += pinwheel->data.maxPower;
    }
}

void TurnOnFlow::OnSimulationStarted() {
    for (auto& pipe : pipes_)
        if (Items::Pipe* p = pipe.get()) p->isOpened = true;
}

BaseFlow::State TurnOnFlow::OnUpdate() {
    GameController* game = GameController::Instance();
    auto* view = game ? dynamic_cast<Views::TurnOnFlowView*>(game->view()) : nullptr;
    if (view) view->SetPowerMax(maxPower_);
    float p = 0;
    for (auto& generator : powerGenerators_)
        if (Items::PowerGenerator* g = generator.get()) p += g->Power();
    // lastPower_ starts at -1, so a first poll at zero power already counts as a change.
    if (p != lastPower_) {
        if (game) game->TryToResetSimulationTimer();
        lastPower_ = p;
    }
    const float step = kBarSpeed * Engine::Time::deltaTime();
    // At a frame of 0.02 s the step is 2: from 10 toward 50 the bar goes to 12, but toward 11 it
    // lands on 11 without overshooting.
    bar_ += std::clamp(p - bar_, -step, step);
    if (view) view->SetPower(bar_);
    const float r = Ratio();
    for (auto& bulb : lightBulbs_) {
        Items::LightBulb* b = bulb.get();
        if (!b) continue;
        if (r <= 0.5f) b->ForceSad();
        else if (r < 1) b->ForceExcited();
        else b->ForceJolvy();
    }
    // Judged on the bar, not on the raw power: a total of 100 reached at once from an empty bar
    // still takes about a second to win.
    return maxPower_ > 0 && r >= 1 ? State::Completed : State::Progress;
}

}  // namespace Water::Flows
