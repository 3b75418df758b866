#pragma once
#include "puzzle/level/ReplayAnswer.h"

namespace Water::Flows {

// How the level checker plays flip level 1: each hint drawing of the level is one swipe, from the
// drawing's start to its end, made once the glass rests. The run is won when the score reaches the
// number of swipes (each landing scores at least one point), lost when the glass is lost.
ReplayAnswer FlipReplayAnswer();

}  // namespace Water::Flows
