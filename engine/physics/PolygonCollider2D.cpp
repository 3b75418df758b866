/*
 * Stores the collider's outlines and turns them into convex polygons within Box2D's vertex limit.
 * The setters store points and call ShapeChanged; BuildShapes maps the paths into body space and
 * has DecomposeConvex cut them up.
 */
#include "engine/physics/PolygonCollider2D.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/ConvexDecomposition.h"

namespace Engine {
namespace {
constexpr int kMaxPieceVertices = 8;  // Box2D's polygon limit
const std::vector<Vec2> kNoPath;
}  // namespace

const std::vector<Vec2>& PolygonCollider2D::GetPath(int index) const {
    if (index < 0 || index >= pathCount()) return kNoPath;
    return paths_[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vec2> points) {
    if (index < 0 || index > 1000) {
        Log::Error("The " + describe() + " has no path " + std::to_string(index) + ".");
        return;
    }
    // Setting path 3 of a collider with one path leaves paths 1 and 2 empty; BuildShapes skips
    // empty ones.
    if (index >= pathCount()) paths_.resize(static_cast<size_t>(index) + 1);
    paths_[static_cast<size_t>(index)] = std::move(points);
    ShapeChanged();
}

void PolygonCollider2D::SetPathCount(int count) {
    paths_.resize(static_cast<size_t>(std::clamp(count, 0, 1000)));
    ShapeChanged();
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    paths_.assign(1, std::move(points));
    ShapeChanged();
}

bool PolygonCollider2D::BuildShapes(const Affine2& toBody, std::vector<PhysicsShape>& out) const {
    // A negative determinant means mirroring, as with a scale of (-1, 1), which turns the winding
    // round; reversing the points restores it.
    bool mirrored = toBody.a * toBody.d - toBody.b * toBody.c < 0;
    bool anyRejected = false, anyBuilt = false;
    for (size_t i = 0; i < paths_.size(); ++i) {
        if (paths_[i].empty()) continue;
        std::vector<Vec2> path;
        for (Vec2 p : paths_[i]) path.push_back(toBody.apply(offset() + p));
        if (mirrored) std::reverse(path.begin(), path.end());
        std::vector<std::vector<Vec2>> pieces;
        std::string error;
        if (!DecomposeConvex(path, kMaxPieceVertices, pieces, error)) {
            Log::Error("The " + describe() + ": path " + std::to_string(i) + " is rejected because " + error + ".");
            anyRejected = true;
            continue;
        }
        for (auto& piece : pieces) out.push_back({PhysicsShape::Kind::Polygon, {}, 0, std::move(piece)});
        anyBuilt = true;
    }
    // Fails only if a path was rejected and none was built: one good path is enough, and a
    // collider without points succeeds too.
    return anyBuilt || !anyRejected;
}

}  // namespace Engine
