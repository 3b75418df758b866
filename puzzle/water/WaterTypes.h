#pragma once

namespace Water {

// Registers the pipe, drop, glass, kill zone and water view components with the type registry.
void RegisterWaterTypes();

}  // namespace Water
