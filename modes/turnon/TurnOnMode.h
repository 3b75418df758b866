#pragma once

namespace Water::Flows {

// Registers the Turn On screen type and the game class "turn_on" (its levels are answered by strokes).
void RegisterTurnOnMode();

}  // namespace Water::Flows
