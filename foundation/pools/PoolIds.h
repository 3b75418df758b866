#pragma once

namespace Dorvel::PoolIds {

// The pools the level code asks the spawner for.
inline constexpr const char* Drop = "drop";          // water drops
inline constexpr const char* Line = "line";          // drawn lines
inline constexpr const char* Collider = "collider";  // box colliders of line segments
inline constexpr const char* Ice = "ice";            // ice pieces
inline constexpr const char* Steam = "steam";        // steam particles
inline constexpr const char* Shine = "shine";        // shine effects along shining ink

}  // namespace Dorvel::PoolIds
