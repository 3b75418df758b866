#pragma once

namespace Water {

// Registers the component types of the localisation, pools, audio, scene stack and interface
// utilities with the type registry, so that scenes and templates can name them.
void RegisterFoundationExtrasTypes();

}  // namespace Water
