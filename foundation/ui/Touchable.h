#pragma once
#include "engine/ui/Graphic.h"

namespace Dorvel {

// Draws nothing but takes every touch on its rectangle: an invisible blocker (the service host's
// full-screen input blocker is one). The interface toolkit's own graphic serves as it is.
using Touchable = Engine::UI::Touchable;

}  // namespace Dorvel
