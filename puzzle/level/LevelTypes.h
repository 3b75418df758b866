#pragma once

namespace Water {

// Registers the level session components (LevelController, GameController, LevelDirectory) and the
// item components with the type registry.
void RegisterLevelTypes();

}  // namespace Water
