#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine {
class BoxCollider2D;
class LineRenderer;
class Rigidbody2D;
}  // namespace Engine

namespace Water {

class RainbowController;

// One drawn stroke as a rigid body: a line picture (local space) and one box collider per segment,
// each on its own object from the pool "collider", parented to the line. Kept in the pool "line".
class Line : public Engine::Component {
public:
    static constexpr float kFallLimit = -20;  // a line whose body falls below this y leaves play

    Engine::Rigidbody2D* rb = nullptr;              // the body; not simulated while drawing (found when unset)
    Engine::LineRenderer* lineRenderer = nullptr;   // the picture, local space (found when unset)
    std::vector<Engine::BoxCollider2D*> colliders;  // segment colliders, in drawing order
    RainbowController* rainbow = nullptr;           // scrolls the rainbow ink along the line (found when unset)

    const char* typeName() const override { return "Line"; }
    static void Describe(Engine::TypeBuilder& t);

    // At the origin, no rotation, at rest; `gradient` starts the rainbow animator.
    void Init(bool gradient);
    void SetInkColor(Engine::Color color);
    // Every segment collider back to its pool; the list emptied.
    void ClearColliders();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

}  // namespace Water
