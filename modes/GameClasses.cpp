#include "modes/GameClasses.h"

#include "modes/boss/BossFlow.h"
#include "modes/boss/ChallengeFlow.h"
#include "modes/flip/FlipMode.h"
#include "modes/precise/PreciseMode.h"
#include "modes/turnon/TurnOnMode.h"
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
    // Boss and challenge levels count a time-out in the screen's retry, which every failure runs.
    GameClassRegistry::GameClass boss;
    boss.makeFlow = [] { return std::make_unique<BossFlow>(); };
    GameClassRegistry::Register("boss", std::move(boss));
    GameClassRegistry::GameClass challenge;
    challenge.makeFlow = [] { return std::make_unique<ChallengeFlow>(); };
    GameClassRegistry::Register("challenge", std::move(challenge));
    // A new run starts without lives left over from an earlier one in the same process.
    BossFlow::lives() = {};
    ChallengeFlow::lives() = {};
    GameClassRegistry::onLeaveLevel = [] { Views::MainFlowView::ResetRetryCounter(); };
    // The challenge modes.
    RegisterPreciseMode();
    RegisterFlipMode();
    RegisterTurnOnMode();
}

}  // namespace Water::Flows
