#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/resources/TypeRegistry.h"

namespace Water {

// One pooled drop of water (a small dynamic body tagged "Drop" on the layer "Water"). Keeps the
// class-wide count of drops in play, which the rules read to decide failure.
class WaterDrop : public Engine::Component {
public:
    float minScale = 1;  // smallest uniform scale a drop takes when it comes into play (factor)
    float maxScale = 1;  // largest uniform scale (factor)

    const char* typeName() const override { return "WaterDrop"; }
    static void Describe(Engine::TypeBuilder& t);

    // Drops currently active.
    static int Count() { return count_; }
    // Restarts the scale stream from the run's seed, so a level replayed gives the same drops.
    static void ResetRandom();

    // Drops in play, for the water surface (order is not meaningful).
    static const std::vector<WaterDrop*>& Active() { return active_; }
    // World radius of the drop's body (its circle collider times its scale).
    float worldRadius() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static Engine::Random& ScaleRandom();
    static inline int count_ = 0;
    static inline std::vector<WaterDrop*> active_;
    float radius_ = 0.1f;  // circle collider radius, local units
    Engine::Vec2 restScale_{1, 1};  // the template's scale, which an idle drop goes back to
    int activeIndex_ = -1;
    bool counted_ = false;
};

}  // namespace Water
