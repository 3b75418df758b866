#pragma once
#include "puzzle/level/ReplayAnswer.h"

namespace Water::Flows {

// How the level checker plays a Precise run: the level's hint drawings are the run's holds, one per
// glass in order, each pressed at the drawing's start and held as many seconds as the drawing is long.
// The run is won once the stored best glass reaches the number of holds; a life lost loses it.
ReplayAnswer PreciseReplayAnswer();

}  // namespace Water::Flows
