#pragma once
#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine {

class TypeBuilder;

// A conveyor surface: bodies touching the colliders of this object are driven along the surface
// (clockwise round the collider for a positive speed, so the top of a belt moves right). Each step
// closes forceScale of the gap between a body's speed along the surface and `speed`.
class SurfaceEffector2D : public Component {
public:
    ~SurfaceEffector2D() override;
    const char* typeName() const override { return "SurfaceEffector2D"; }
    static void Describe(TypeBuilder& t);

    float speed = 0;                   // units per second along the surface
    float forceScale = 0.1f;           // 0..1, share of the speed gap closed per step
    bool useFriction = false;          // keep the contact friction (off: bodies glide on the belt)
    bool useBounce = false;            // keep the contact bounciness
    bool useColliderMask = false;      // drive only bodies on the layers of colliderMask
    std::uint32_t colliderMask = Layers::kAll;

    void SetSpeed(float s) { speed = s; }
    void OnEnable() override;
    void OnDisable() override;

    // Physics internal: runs after the step.
    void Apply();
    void ForgetWorld() { registered_ = false; }

private:
    bool registered_ = false;
};

}  // namespace Engine
