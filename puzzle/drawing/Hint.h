#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine {
class BoxCollider2D;
class LineRenderer;
}  // namespace Engine

namespace Water {

// One hint drawing: the picture of a ready-made line and a trigger box (tag "Hint") around it that
// strokes can cross. The path is in the hint object's own coordinates.
class Hint : public Engine::Component {
public:
    static constexpr float kMargin = 0.05f;  // trigger box margin on each side, world units

    Engine::LineRenderer* lineRenderer = nullptr;  // the path picture, local space (found when unset)
    Engine::BoxCollider2D* boxCollider = nullptr;  // the trigger box on this object (found when unset)

    const char* typeName() const override { return "Hint"; }
    static void Describe(Engine::TypeBuilder& t);

    void SetData(const std::vector<Engine::Vec2>& points);
    const std::vector<Engine::Vec2>& points() const { return points_; }

    void Awake() override;

private:
    std::vector<Engine::Vec2> points_;
};

}  // namespace Water
