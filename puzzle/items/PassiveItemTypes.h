#pragma once

namespace Water::Items {

// Registers the passive pieces (shapes, boards, capsules, pinned pieces, zones, lids), the hot and
// cold surfaces with their ice, the conveyor and the small physics components.
void RegisterPassiveItemTypes();

}  // namespace Water::Items
