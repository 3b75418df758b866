#pragma once

namespace Water::Items {

// Registers the item components of puzzle/items with the type registry (templates name them).
void RegisterItemTypes();

}  // namespace Water::Items
