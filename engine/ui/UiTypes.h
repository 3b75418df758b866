#pragma once

namespace Engine {

// Registers every interface component with the type registry, for templates and scenes.
void RegisterUiTypes();

}  // namespace Engine
