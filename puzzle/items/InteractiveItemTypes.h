#pragma once

namespace Water::Items {

// Registers the interactive level objects (fish, balloon and spike, key, power items, mooncakes,
// labels with their world text) and the ink effects with the type registry.
void RegisterInteractiveItemTypes();

}  // namespace Water::Items
