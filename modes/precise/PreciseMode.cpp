/*
 * Connects the Precise challenge to the registries the game uses to create its screen, flow and
 * replay answer, and puts the run's static counters at their start.
 */
#include "modes/precise/PreciseMode.h"

#include "engine/resources/TypeRegistry.h"
#include "modes/precise/PreciseAnswer.h"
#include "modes/precise/PreciseFlow.h"
#include "modes/precise/PreciseFlowView.h"
#include "puzzle/level/GameClassRegistry.h"
#include "rewards/challenges/ChallengesController.h"

namespace Water::Flows {

void RegisterPreciseMode() {
    Engine::TypeRegistry::Instance().Register<Views::PreciseFlowView>("PreciseFlowView");
    GameClassRegistry::GameClass precise;
    // A new flow object per call gives each attempt fresh timers and flags, while level and lives
    // carry over in the statics.
    precise.makeFlow = [] { return std::make_unique<PreciseFlow>(); };
    precise.replay = PreciseReplayAnswer();
    GameClassRegistry::Register("precise", std::move(precise));
    // A new process starts a new run.
    PreciseFlow::ResetProgress();
    Views::PreciseFlowView::ResetRetryCounter();
    // This hook resets level and lives but not the view's retry count.
    Rewards::ChallengesController::resetPrecise = [] { PreciseFlow::ResetProgress(); };
}

}  // namespace Water::Flows
