#pragma once

namespace Dorvel {

// Registers the shared interface widgets with the type registry.
void RegisterWidgetTypes();

}  // namespace Dorvel
