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

BaseFlow::State GlassRule::Poll() { return Poll({}); }

BaseFlow::State GlassRule::Poll(const std::function<Gate()>& gate) {
    if (glasses_.empty()) return BaseFlow::State::Progress;
    if (lastGlassesVolume_.size() != glasses_.size()) lastGlassesVolume_.assign(glasses_.size(), 0.0f);
    GameController* game = GameController::Instance();

    isGlassVolumeChanged_ = false;
    size_t simulated = 0;
    bool allSmiling = true;
    for (size_t i = 0; i < glasses_.size(); ++i) {
        Items::Glass* glass = glasses_[i].get();
        if (!glass) {  // a destroyed glass can neither smile nor be simulated
            allSmiling = false;
            continue;
        }
        Engine::Rigidbody2D* body = glass->rb();
        if (body && body->simulated() && glass->gameObject()->activeInHierarchy()) ++simulated;
        if (!glass->IsSmiling()) allSmiling = false;
        float volume = glass->Volume();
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

    const Gate said = gate ? gate() : Gate::None;
    if (said == Gate::Fail) return BaseFlow::State::Failed;
    if (said == Gate::Unfinished) allSmiling = false;
    if (simulated < glasses_.size()) return BaseFlow::State::Failed;
    if (allSmiling) return BaseFlow::State::Completed;
    if (WaterDrop::Count() != 0 || !isAllPipeEmpty_) return BaseFlow::State::Progress;
    return BaseFlow::State::Failed;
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
