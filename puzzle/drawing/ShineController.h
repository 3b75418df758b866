#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/resources/TypeRegistry.h"
#include "foundation/singleton/SceneSingleton.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Water {

// Sparkles of the shining ink: one pooled "shine" effect per segment collider, following it while the
// line moves, returned to the pool when the segment is destroyed or the lines are cleared.
class ShineController : public Dorvel::SceneSingleton<ShineController> {
public:
    static constexpr float kBaseRate = 3;     // emission multiplier of a zero-length segment
    static constexpr float kRatePerUnit = 9;  // added emission multiplier per world unit of segment
    static constexpr float kBandHeight = 0.5f;  // height of the emission band, local units

    struct Assignment {
        Engine::WeakRef<Engine::GameObject> shine;   // the sparkle object
        Engine::WeakRef<Engine::GameObject> target;  // the segment collider it follows
    };

    const char* typeName() const override { return "ShineController"; }
    static void Describe(Engine::TypeBuilder&) {}

    // Adds a sparkle on a segment collider; nothing without a spawner or a "shine" pool.
    void Spawn(Engine::Transform* target);
    // Takes every sparkle back to its pool.
    void ClearShines();
    const std::vector<Assignment>& assigned() const { return assigned_; }

    void LateUpdate() override;
    void OnDestroy() override;

private:
    std::vector<Assignment> assigned_;
};

}  // namespace Water
