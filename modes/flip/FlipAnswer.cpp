/*
 * Turns the level's hint drawings into swipes, plays them through the replay pointer and judges
 * the run from the live flip rules. The play and judge callbacks share one heap-held goal, the
 * number of swipes, which either of them can fill in.
 */
#include "modes/flip/FlipAnswer.h"

#include <memory>
#include <vector>

#include "modes/flip/FlipFlow.h"
#include "puzzle/items/Metadata.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/water/Glass.h"

namespace Water::Flows {

namespace {

struct Swipe {
    Engine::Vec2 from, to;
};

std::vector<Swipe> SwipesOf(const LevelController* level) {
    std::vector<Swipe> swipes;
    // Hint points are relative to the hint's position: a hint at (1, 2) with points from (0, 0) to
    // (0, 3) swipes from (1, 2) to (1, 5). A hint with fewer than two points has no direction and
    // is skipped.
    if (!level || !level->metadata()) return swipes;
    for (const auto& hint : level->metadata()->data.hints) {
        if (hint.points.size() < 2) continue;
        const Engine::Vec2 origin{hint.position.x, hint.position.y};
        swipes.push_back({origin + hint.points.front(), origin + hint.points.back()});
    }
    return swipes;
}

FlipFlow* Rules() {
    LevelController* level = LevelController::Instance();
    return level ? dynamic_cast<FlipFlow*>(level->flow()) : nullptr;
}

}  // namespace

ReplayAnswer FlipReplayAnswer() {
    auto goal = std::make_shared<int>(0);
    ReplayAnswer answer;
    answer.play = [goal](const ReplayContext& context) {
        const std::vector<Swipe> swipes = SwipesOf(context.level);
        *goal = static_cast<int>(swipes.size());
        for (const Swipe& swipe : swipes) {
            // The next swipe once the glass rests upright again after the last landing.
            auto resting = [] {
                FlipFlow* rules = Rules();
                Items::Glass* glass = rules ? rules->glass() : nullptr;
                return rules && glass && rules->IsResting() && !glass->IsExcited();
            };
            // When the wait fails the remaining swipes are dropped, and the result only says
            // whether the level is still alive.
            if (!ReplayPointer::Wait(context, 60 * 6, resting)) return context.levelAlive();
            if (!ReplayPointer::Drag(context, swipe.from, swipe.to, 6)) return false;
            // Lets the flick take effect before the next resting check looks at the glass.
            ReplayPointer::Wait(context, 20);
        }
        return true;
    };
    answer.judge = [goal] {
        FlipFlow* rules = Rules();
        // 2 is lost, 1 won and 0 undecided; missing rules count as lost.
        if (!rules || rules->isLosing()) return 2;
        if (*goal == 0) *goal = static_cast<int>(SwipesOf(LevelController::Instance()).size());
        return *goal > 0 && rules->score().Value() >= *goal ? 1 : 0;
    };
    answer.maxSimSeconds = 20;
    return answer;
}

}  // namespace Water::Flows
