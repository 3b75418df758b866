#pragma once

namespace Water {

// Registers the economy's components with the type registry (counters, fly effect, shared widgets).
void RegisterEconomyTypes();

}  // namespace Water
