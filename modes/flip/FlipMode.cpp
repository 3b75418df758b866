/*
 * Registers the flip screen and game class with the engine's registries, so levels of class "flip"
 * can create their rules and replay answer.
 */
#include "modes/flip/FlipMode.h"

#include "engine/resources/TypeRegistry.h"
#include "modes/flip/FlipAnswer.h"
#include "modes/flip/FlipFlow.h"
#include "modes/flip/FlipFlowView.h"
#include "puzzle/level/GameClassRegistry.h"

namespace Water::Flows {

void RegisterFlipMode() {
    Engine::TypeRegistry::Instance().Register<Views::FlipFlowView>("FlipFlowView");
    GameClassRegistry::GameClass flip;
    // Every call builds fresh rules; whatever must outlast an attempt lives in the statics.
    flip.makeFlow = [] { return std::make_unique<FlipFlow>(); };
    flip.replay = FlipReplayAnswer();
    GameClassRegistry::Register("flip", std::move(flip));
    // A new process starts a new run.
    FlipFlow::reviveScore = 0;
    FlipFlow::CoinGained = 0;
    Views::FlipFlowView::interstitialAttempt = 0;
}

}  // namespace Water::Flows
