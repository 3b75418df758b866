#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

// Splits a simple polygon into convex pieces of at most maxVertices, counter-clockwise.
// Returns false (with the reason in error) for fewer than three distinct points, no area, or a path
// that crosses itself.
bool DecomposeConvex(const std::vector<Vec2>& path, int maxVertices, std::vector<std::vector<Vec2>>& pieces,
                     std::string& error);

// Twice the signed area (positive for counter-clockwise).
float SignedArea2(const std::vector<Vec2>& path);

}  // namespace Engine
