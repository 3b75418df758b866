/*
 * Collects the pipes and glasses of a level as weak references and judges from them whether it is
 * won, lost or still running. Track refreshes the counts, volumes and pipe flag for one frame, and
 * Poll turns them into a verdict. IsAllPipeEmpty and IsGlassVolumeChanged therefore answer for the
 * latest Track call.
 */
#include "modes/GlassRule.h"

#include "engine/physics/Rigidbody2D.h"
#include "puzzle/level/GameController.h"
#include "puzzle/water/Glass.h"
#include "puzzle/water/Pipe.h"
#include "puzzle/water/WaterDrop.h"

namespace Water::Flows {

void GlassRule::OnItemSpawned(Items::Item* item) {
    const std::string& name = item->gameObject()->name();
    if (name == "Pipe") {
        if (auto* pipe = dynamic_cast<Items::Pipe*>(item)) pipes_.emplace_back(pipe);
    } else if (name == "Glass") {
        if (auto* glass = dynamic_cast<Items::Glass*>(item)) glasses_.emplace_back(glass);
    }
}

void GlassRule::OnSimulationStarted() {
    for (auto& p : pipes_)
        if (Items::Pipe* pipe = p.get()) pipe->isOpened = true;
    lastGlassesVolume_.assign(glasses_.size(), 0.0f);
}

BaseFlow::State GlassRule::Poll() {
    // Without glasses Track reports all smiling and 0 of 0 simulated, which would count as a win
    // at once.
    if (glasses_.empty()) return BaseFlow::State::Progress;
    const Tracking t = Track();
    // Tested before the smiles; a destroyed glass loses the level here too, since 3 glasses with
    // one destroyed give at most 2 simulated.
    if (t.simulated < t.glasses) return BaseFlow::State::Failed;
    if (t.allSmiling) return BaseFlow::State::Completed;
    // Drops still present or water left in a pipe can yet fill a glass, so the loss waits for both
    // to run out.
    if (WaterDrop::Count() != 0 || !isAllPipeEmpty_) return BaseFlow::State::Progress;
    return BaseFlow::State::Failed;
}

GlassRule::Tracking GlassRule::Track() {
    // Keeps the volumes index for index with glasses_ when a glass spawns late or Track runs
    // before the start. The reset to 0 makes every glass holding water count as changed this
    // frame.
    if (lastGlassesVolume_.size() != glasses_.size()) lastGlassesVolume_.assign(glasses_.size(), 0.0f);
    GameController* game = GameController::Instance();

    Tracking t;
    t.glasses = glasses_.size();
    isGlassVolumeChanged_ = false;
    for (size_t i = 0; i < glasses_.size(); ++i) {
        Items::Glass* glass = glasses_[i].get();
        if (!glass) {  // a destroyed glass can neither smile nor be simulated
            t.allSmiling = false;
            continue;
        }
        Engine::Rigidbody2D* body = glass->rb();
        if (body && body->simulated() && glass->gameObject()->activeInHierarchy()) ++t.simulated;
        if (!glass->IsSmiling()) t.allSmiling = false;
        float volume = glass->Volume();
        // A rise and a fall both count as movement and restart the timer.
        if (volume != lastGlassesVolume_[i]) {
            isGlassVolumeChanged_ = true;
            lastGlassesVolume_[i] = volume;
            if (game) game->TryToResetSimulationTimer();
        }
    }

    isAllPipeEmpty_ = true;
    for (auto& p : pipes_) {
        Items::Pipe* pipe = p.get();
        if (pipe && pipe->waterCount > 0) {
            isAllPipeEmpty_ = false;
            if (game) game->TryToResetSimulationTimer();
        }
    }
    return t;
}

std::vector<Items::Glass*> GlassRule::glasses() const {
    std::vector<Items::Glass*> out;
    for (auto& g : glasses_)
        if (auto* glass = g.get()) out.push_back(glass);
    return out;
}

std::vector<Items::Pipe*> GlassRule::pipes() const {
    std::vector<Items::Pipe*> out;
    for (auto& p : pipes_)
        if (auto* pipe = p.get()) out.push_back(pipe);
    return out;
}

}  // namespace Water::Flows
