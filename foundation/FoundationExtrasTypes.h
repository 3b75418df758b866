#pragma once

namespace Water {

// Registers the component types of the localisation, pools, audio, scene stack and interface
// utilities with the type registry, so that scenes and templates can name them, and gives the
// localisation the interface toolkit's fonts (unless a font library is already installed).
void RegisterFoundationExtrasTypes();

}  // namespace Water
