#pragma once

namespace Water {

// Registers the drawing components (controller, lines, hints, pencil, replay helpers) with the type registry.
void RegisterDrawingTypes();

}  // namespace Water
