#include "modes/precise/PreciseAnswer.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/services/AdMediation.h"
#include "foundation/ui/PanelFade.h"
#include "modes/precise/PreciseFlow.h"
#include "puzzle/items/Metadata.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/LevelDirectory.h"

namespace Water::Flows {

namespace {

struct Hold {
    Engine::Vec2 at;
    int frames = 1;
};

std::vector<Hold> HoldsOf(const LevelController* level) {
    std::vector<Hold> holds;
    if (!level || !level->metadata()) return holds;
    for (const auto& hint : level->metadata()->data.hints) {
        if (hint.points.size() < 2) continue;
        const float seconds = (hint.points.back() - hint.points.front()).length();
        holds.push_back({{hint.position.x, hint.position.y}, std::max(1, static_cast<int>(std::lround(seconds * 60)))});
    }
    return holds;
}

// The attempt on screen once it waits for its press: a new level scene, ready, no fade and no ad over it
// (an interstitial may follow a won glass).
PreciseFlow* WaitingAttempt() {
    GameController* game = GameController::Instance();
    LevelController* level = LevelController::Instance();
    if (!game || !level || !game->isReady() || game->IsRetrying() || PanelFade::isFading() || Engine::AdMediation::Get().IsShowing())
        return nullptr;
    auto* flow = dynamic_cast<PreciseFlow*>(level->flow());
    return flow && !flow->isOpened() && !flow->isLosing() ? flow : nullptr;
}

int BestGlass() {
    LevelDirectory* directory = LevelDirectory::Instance();
    return directory ? directory->progress().GetLevelStars("precise", 1) : 0;
}

}  // namespace

ReplayAnswer PreciseReplayAnswer() {
    auto goal = std::make_shared<int>(0);
    ReplayAnswer answer;
    answer.spansAttempts = true;
    answer.play = [goal](const ReplayContext& context) {
        const std::vector<Hold> holds = HoldsOf(context.level);
        *goal = static_cast<int>(holds.size());
        for (std::size_t i = 0; i < holds.size(); ++i) {
            // Up to 10 s for the next glass to come up; a lost attempt repeats the glass, which the judge sees.
            int frames = 0;
            while (!WaitingAttempt() && frames++ < 600) context.step();
            if (!WaitingAttempt() || PreciseFlow::currentLevel != static_cast<int>(i) + 1) return true;
            Engine::WeakRef<GameController> attempt(GameController::Instance());
            ReplayContext here = context;
            here.levelAlive = [attempt] { return attempt && !attempt->IsRetrying(); };
            here.level = LevelController::Instance();
            if (!ReplayPointer::Tap(here, holds[i].at, holds[i].frames)) return true;
            // The attempt ends in its own reload (won or lost) or, after the last glass, in leaving the level.
            ReplayPointer::Wait(here, 60 * 30);
        }
        return true;
    };
    answer.judge = [goal] {
        if (*goal == 0) *goal = static_cast<int>(HoldsOf(LevelController::Instance()).size());
        if (*goal > 0 && BestGlass() >= *goal) return 1;
        return PreciseFlow::currentLives < PreciseFlow::kLives ? 2 : 0;
    };
    answer.maxSimSeconds = 20;
    return answer;
}

}  // namespace Water::Flows
