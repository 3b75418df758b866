#pragma once

namespace Water::Flows {

// Registers the Precise screen type and the game class "precise", and gives the challenges hub the
// run's reset.
void RegisterPreciseMode();

}  // namespace Water::Flows
