/*
 * Holds the challenge ladder's lives, apart from those of boss runs.
 */
#include "modes/boss/ChallengeFlow.h"

namespace Water::Flows {

Lives& ChallengeFlow::lives() {
    static Lives challenge;
    return challenge;
}

}  // namespace Water::Flows
