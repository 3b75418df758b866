#pragma once
#include "engine/physics/Collider2D.h"

namespace Engine {

// One or more closed paths of local points. A concave path is split into convex pieces; a path that
// crosses itself or has no area is rejected with a logged error.
class PolygonCollider2D : public Collider2D {
public:
    const char* typeName() const override { return "PolygonCollider2D"; }
    static void Describe(TypeBuilder& t);

    int pathCount() const { return static_cast<int>(paths_.size()); }
    const std::vector<Vec2>& GetPath(int index) const;
    void SetPath(int index, std::vector<Vec2> points);  // grows the path list as needed
    void SetPathCount(int count);
    // Replaces every path with this one (the usual single outline).
    void SetPoints(std::vector<Vec2> points);
    const std::vector<Vec2>& points() const { return GetPath(0); }

    bool BuildShapes(const Affine2& toBody, std::vector<PhysicsShape>& out) const override;

private:
    std::vector<std::vector<Vec2>> paths_;  // default: one empty path (no shape)
};

}  // namespace Engine
