/*
 * Replays a level's recorded taps in order, giving up with false as soon as a wait or tap fails.
 */
#include "modes/dontdrop/DontDropAnswer.h"

#include <cmath>

#include "puzzle/items/Metadata.h"
#include "puzzle/level/LevelController.h"

namespace Water::Flows {

ReplayAnswer DontDropAnswer() {
    ReplayAnswer answer;
    answer.play = [](const ReplayContext& context) {
        Items::Metadata* metadata = context.level ? context.level->metadata() : nullptr;
        if (!metadata) return context.levelAlive();
        const std::vector<Items::Metadata::Tap> taps = metadata->data.taps;
        for (const Items::Metadata::Tap& tap : taps) {
            // The recorded wait is scaled by 60 and rounded to the nearest whole number: 0.5 gives
            // 30.
            if (!ReplayPointer::Wait(context, static_cast<int>(std::lround(tap.wait * 60)))) return false;
            if (!ReplayPointer::Tap(context, tap.point)) return false;
        }
        return context.levelAlive();
    };
    return answer;
}

}  // namespace Water::Flows
