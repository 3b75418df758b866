#pragma once
#include "puzzle/level/ReplayAnswer.h"

namespace Water::Flows {

// How the level checker plays a Zed'u Zizor level: the taps of its Metadata record, each after its
// wait, as a player's presses; the level's own win and loss judge it.
ReplayAnswer DontDropAnswer();

}  // namespace Water::Flows
