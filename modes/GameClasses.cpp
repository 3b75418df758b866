#include "modes/GameClasses.h"

#include "modes/bonus/BonusFlow.h"
#include "modes/boss/BossFlow.h"
#include "modes/boss/ChallengeFlow.h"
#include "modes/flip/FlipMode.h"
#include "modes/precise/PreciseMode.h"
#include "modes/turnon/TurnOnMode.h"
#include "modes/dontdrop/DontDropAnswer.h"
#include "modes/dontdrop/DontDropFlow.h"
#include "modes/dontdrop/DontDropFlowView.h"
#include "modes/events/EventTypes.h"
#include "modes/standard/MainFlow.h"
#include "modes/standard/MainFlowView.h"
#include "puzzle/items/Metadata.h"
#include "puzzle/level/GameClassRegistry.h"
#include "puzzle/level/LevelController.h"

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
    // Bonus levels: dragged pieces, no lives; a loss or time-out simply reloads the level.
    GameClassRegistry::GameClass bonus;
    bonus.makeFlow = [] { return std::make_unique<BonusFlow>(); };
    // Its answer is one drag per hint drawing of the level: pressed at the drawing's first point and
    // let go at its last, in drawing order (the last let-go starts the water); these drawings are
    // written unrotated.
    bonus.replay.play = [](const ReplayContext& context) {
        Items::Metadata* metadata = context.level ? context.level->metadata() : nullptr;
        if (!metadata) return true;
        for (const auto& hint : metadata->data.hints) {
            if (hint.points.empty()) continue;
            const Engine::Vec2 at{hint.position.x, hint.position.y};
            if (!ReplayPointer::Drag(context, at + hint.points.front(), at + hint.points.back(), context.strokeSteps))
                return false;
        }
        return true;
    };
    GameClassRegistry::Register("bonus", std::move(bonus));
    // A new run starts without lives left over from an earlier one in the same process.
    BossFlow::lives() = {};
    ChallengeFlow::lives() = {};
    EventModes::RegisterEventClasses();
    GameClassRegistry::onLeaveLevel = [] { Views::MainFlowView::ResetRetryCounter(); };
    // The challenge modes.
    RegisterPreciseMode();
    RegisterFlipMode();
    RegisterTurnOnMode();
    // Zed'u Zizor: the screen counts its own attempts and interstitial loads for the whole run.
    GameClassRegistry::GameClass dontDrop;
    dontDrop.makeFlow = [] { return std::make_unique<DontDropFlow>(); };
    dontDrop.replay = DontDropAnswer();
    GameClassRegistry::Register("dont_drop", std::move(dontDrop));
    DontDropFlow::showHintOnRetry = false;
    Views::DontDropFlowView::retryCount = 0;
    Views::DontDropFlowView::interstitialAttempt = 0;
}

}  // namespace Water::Flows
