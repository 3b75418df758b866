/*
 * Runs a bonus level from placing the pieces to the verdict. OnItemSpawned sorts the items, giving
 * pipes and glasses to the shared GlassRule and turning marked pieces into ghosts.
 * MarkObjectDragged collects the let-go pieces and starts the simulation after the last one, and
 * OnUpdate combines the glass tracking with the state of the fish.
 */
#include "modes/bonus/BonusFlow.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/items/Balloon.h"
#include "puzzle/items/Fish.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/water/WaterDrop.h"

namespace Water::Flows {

bool BonusFlow::IsMarkedItem(const Items::Item* item) {
    // The cast gives null for a null item or one without custom data, and both count as unmarked.
    auto* data = dynamic_cast<const Items::ICustomData*>(item);
    return data && data->GetCustomData() == kMarked;
}

void BonusFlow::SetObjectCollidersEnabled(Engine::GameObject* object, bool enabled) {
    if (!object) return;
    for (Engine::Collider2D* collider : object->GetComponentsInChildren<Engine::Collider2D>(true))
        collider->SetIsTrigger(!enabled);
}

void BonusFlow::OnItemSpawned(Items::Item* item) {
    // Names are tested before the mark, so a marked item called Pipe, Glass, Fish or Balloon does
    // not become a draggable piece.
    const std::string& name = item->gameObject()->name();
    if (name == "Pipe" || name == "Glass") {
        rule_.OnItemSpawned(item);
    } else if (name == "Fish") {
        if (auto* fish = dynamic_cast<Items::Fish*>(item)) fish_.emplace_back(fish);
    } else if (name == "Balloon") {
        if (auto* balloon = dynamic_cast<Items::Balloon*>(item)) balloons_.emplace_back(balloon);
    } else if (IsMarkedItem(item)) {
        Engine::GameObject* object = item->gameObject();
        dynamicObjects_.emplace_back(object);
        SetObjectCollidersEnabled(object, false);
        if (auto* sprite = object->GetComponentInChildren<Engine::SpriteRenderer>(true)) sprite->SetSortingOrder(kPieceSortingOrder);
        shouldDisableDraw_ = true;
    }
}

std::vector<Engine::GameObject*> BonusFlow::DynamicObjects() const {
    std::vector<Engine::GameObject*> out;
    for (const auto& o : dynamicObjects_)
        if (Engine::GameObject* object = o.get()) out.push_back(object);
    return out;
}

bool BonusFlow::IsObjectMarked(const Engine::Rigidbody2D* body) const {
    return body && markDynamicObjects_.count(body->gameObject()) > 0;
}

void BonusFlow::MarkObjectDragged(Engine::Rigidbody2D* body) {
    if (!body || started_) return;
    // A set, so letting the same piece go twice counts once.
    markDynamicObjects_.insert(body->gameObject());
    // Only live pieces count: a piece destroyed while placing cannot hold the water back for good.
    const std::vector<Engine::GameObject*> pieces = DynamicObjects();
    const auto placed = std::count_if(pieces.begin(), pieces.end(),
                                      [this](Engine::GameObject* o) { return markDynamicObjects_.count(o) > 0; });
    // With 3 pieces of which one was destroyed, 2 placed out of 2 live ones are enough to go on.
    if (static_cast<std::size_t>(placed) < pieces.size()) return;
    // Set before the simulation starts, so further let-go pieces are ignored from here on.
    started_ = true;
    // The pieces must be solid before the water runs, since triggers would let the drops pass
    // through.
    for (Engine::GameObject* object : pieces) SetObjectCollidersEnabled(object, true);
    if (LevelController* level = LevelController::Instance()) level->StartSimulation();
}

void BonusFlow::OnSimulationStarted() { rule_.OnSimulationStarted(); }

BaseFlow::State BonusFlow::OnUpdate() {
    // Track is used instead of Poll because Poll would report a win on the glasses alone, without
    // asking the fish.
    const GlassRule::Tracking glasses = rule_.Track();
    std::size_t winning = 0;
    for (const auto& f : fish_)
        if (Items::Fish* fish = f.get(); fish && fish->State() == Items::Fish::StateType::Win) ++winning;
    if (glasses.simulated < glasses.glasses) return State::Failed;
    // A destroyed fish still counts in fish_.size() but not as winning. With 2 fish and 1 winner
    // the level goes on, and spent water is not judged while all glasses smile.
    if (glasses.allSmiling) return winning == fish_.size() ? State::Completed : State::Progress;
    if (WaterDrop::Count() != 0) return State::Progress;
    return rule_.IsAllPipeEmpty() ? State::Failed : State::Progress;
}

}  // namespace Water::Flows
