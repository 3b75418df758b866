#pragma once

namespace Water::Flows {

// Registers the mode screens with the type registry (screen templates under "Views/" name them) and
// the game classes with the level session's registry.
void RegisterModeTypes();

}  // namespace Water::Flows
