#pragma once

namespace Water::Flows {

// Registers the mode screens with the type registry (screen templates under "Views/" name them).
void RegisterModeTypes();

}  // namespace Water::Flows
