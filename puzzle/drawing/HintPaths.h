#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "puzzle/items/Metadata.h"

namespace Water {

class Hint;

// A hint record's stroke in world space: its points turned by its rotation and moved to its position.
std::vector<Engine::Vec2> HintWorldPath(const Items::Metadata::Hint& record);
// A shown hint drawing's stroke in world space.
std::vector<Engine::Vec2> HintWorldPath(const Hint& hint);

}  // namespace Water
