/*
 * Decides when a seasonal event level is won or lost. Spawned items and the start of the
 * simulation are passed to the shared glass rule, and OnUpdate turns its verdict into a state,
 * counting each failure on the screen class's retry counter. The mooncake flow replaces the plain
 * verdict with its own, which adds the cakes to the glass checks and takes the stars from the ink
 * used.
 */
#include "modes/events/SeasonalFlow.h"

#include "economy/cosmetics/Cosmetics.h"
#include "modes/events/EventFlowViews.h"
#include "modes/standard/MainFlow.h"
#include "puzzle/items/Metadata.h"
#include "puzzle/items/Mooncake.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/LevelInk.h"
#include "puzzle/water/Glass.h"
#include "puzzle/water/WaterDrop.h"
#include "rewards/challenges/ChallengeStore.h"

namespace Water::Flows {

void SeasonalFlow::OnInitialized() { Rewards::ChallengeStore::LogPlayChallengeEvent(); }

BaseFlow::State SeasonalFlow::OnUpdate() {
    // A failure goes through Failed() and not straight out, since that is where the attempt is
    // counted.
    State state = rule_.Poll();
    return state == State::Failed ? Failed() : state;
}

// The counter is held by reference, so it must outlive the flow; a static member of the screen
// class does, and it keeps its count when the level is loaded again.
ValentineFlow::ValentineFlow() : SeasonalFlow("60", Views::ValentineFlowView::retryCount) {}
EasterFlow::EasterFlow() : SeasonalFlow("61", Views::EasterFlowView::retryCount) {}
WinterFlow::WinterFlow() : SeasonalFlow("63", Views::WinterFlowView::retryCount) {}
MooncakeFlow::MooncakeFlow() : SeasonalFlow("62", Views::MooncakeFlowView::retryCount) {}

void MooncakeFlow::OnItemSpawned(Items::Item* item) {
    const std::string& name = item->gameObject()->name();
    if (name == "Glass") {
        if (auto* glass = dynamic_cast<Items::Glass*>(item)) {
            glass->data.disableTheme = true;
            glass->EquipGlass(Cosmetics::GetGlass("glass-mooncake-goddess"));
        }
    } else if (name == "Mooncake") {
        if (auto* cake = dynamic_cast<Items::Mooncake*>(item)) mooncakes_.emplace_back(cake);
        // Cakes stay out of the glass rule; OnUpdate checks them itself through the weak
        // references.
        return;
    }
    rule_.OnItemSpawned(item);
}

BaseFlow::State MooncakeFlow::OnUpdate() {
    // The glass rule's passes, then the cakes: one lost fails at once, one not eaten yet holds the win.
    const GlassRule::Tracking t = rule_.Track();
    // Until a glass is tracked nothing is decided, not even a fallen cake.
    if (t.glasses == 0) return State::Progress;
    bool uneaten = false;
    for (auto& ref : mooncakes_) {
        Items::Mooncake* cake = ref.get();
        // A cake object that is gone counts neither as lost nor as uneaten.
        if (!cake) continue;
        if (cake->state == Items::Mooncake::State::Fallen) return Failed();
        if (cake->state == Items::Mooncake::State::Idle) uneaten = true;
    }
    if (t.simulated < t.glasses) return Failed();
    if (t.allSmiling && !uneaten) return State::Completed;
    // With all glasses smiling but a cake still idle, the level goes on while drops remain or a
    // pipe holds water. When both have run out, it fails.
    if (WaterDrop::Count() != 0 || !rule_.IsAllPipeEmpty()) return State::Progress;
    return Failed();
}

int MooncakeFlow::GetStarReceived() {
    LevelController* level = LevelController::Instance();
    const float ink = level && level->metadata() ? level->metadata()->data.ink : 1.0f;
    return MainFlow::StarsForInk(ink, LevelInk::InkUsed());
}

std::vector<Items::Mooncake*> MooncakeFlow::mooncakes() const {
    std::vector<Items::Mooncake*> out;
    // Destroyed cakes are left out, so the list can be shorter than the number spawned.
    for (auto& ref : mooncakes_)
        if (auto* cake = ref.get()) out.push_back(cake);
    return out;
}

}  // namespace Water::Flows
