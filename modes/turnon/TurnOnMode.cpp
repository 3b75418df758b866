/*
 * Makes the mode creatable by name: the view type goes into the type registry, and "turn_on", the
 * key the view also uses for catalog and progress, gets a factory for fresh rules.
 */
#include "modes/turnon/TurnOnMode.h"

#include "engine/resources/TypeRegistry.h"
#include "modes/turnon/TurnOnFlow.h"
#include "modes/turnon/TurnOnFlowView.h"
#include "puzzle/level/GameClassRegistry.h"

namespace Water::Flows {

void RegisterTurnOnMode() {
    Engine::TypeRegistry::Instance().Register<Views::TurnOnFlowView>("TurnOnFlowView");
    GameClassRegistry::GameClass turnOn;
    turnOn.makeFlow = [] { return std::make_unique<TurnOnFlow>(); };
    GameClassRegistry::Register("turn_on", std::move(turnOn));
}

}  // namespace Water::Flows
