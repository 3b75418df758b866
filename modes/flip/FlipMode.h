#pragma once

namespace Water::Flows {

// Registers the Vovude Glass screen type and the game class "flip" with its checker answer.
void RegisterFlipMode();

}  // namespace Water::Flows
