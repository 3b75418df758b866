#pragma once

namespace Water::Flows::EventModes {

// The seasonal event screens' components and popups, by type name.
void RegisterEventTypes();
// The four seasonal game classes.
void RegisterEventClasses();

}  // namespace Water::Flows::EventModes
