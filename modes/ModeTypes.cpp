#include "modes/ModeTypes.h"

#include "engine/resources/TypeRegistry.h"
#include "modes/GameClasses.h"
#include "modes/standard/MainFlowView.h"

namespace Water::Flows {

void RegisterModeTypes() {
    Engine::TypeRegistry::Instance().Register<Views::MainFlowView>("MainFlowView");
    GameClasses::RegisterAll();
}

}  // namespace Water::Flows
