#pragma once

namespace Water {

// Registers the screen services every screen stands on: the fade, the message box and the loading
// overlay.
void RegisterScreenServiceTypes();

}  // namespace Water
