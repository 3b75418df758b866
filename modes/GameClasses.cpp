#include "modes/GameClasses.h"

#include "modes/standard/MainFlow.h"
#include "modes/standard/MainFlowView.h"
#include "puzzle/level/GameClassRegistry.h"

namespace Water::Flows {

void GameClasses::RegisterAll() {
    GameClassRegistry::Clear();
    GameClassRegistry::GameClass main;
    main.makeFlow = [] { return std::make_unique<MainFlow>(); };
    main.onTimeOut = [](BaseFlow* flow) {
        if (auto* rules = dynamic_cast<MainFlow*>(flow)) rules->LogFailureEvent();
        ++Views::MainFlowView::retryCount;
    };
    GameClassRegistry::Register("main", std::move(main));
    GameClassRegistry::onLeaveLevel = [] { Views::MainFlowView::ResetRetryCounter(); };
}

}  // namespace Water::Flows
