#pragma once

namespace Water {

// The water drops and ice pieces live in run-wide containers that outlast the level scene; the level
// session and the screens that leave or reload it clear them, and tint them in the equipped water
// colour before a level is built.
class SpawnedObjects {
public:
    // The equipped water skin's colour on the water surface and on every new ice piece.
    static void ApplyWaterColor();
    // Every drop and every ice piece back to its pool.
    static void Clear();
};

}  // namespace Water
