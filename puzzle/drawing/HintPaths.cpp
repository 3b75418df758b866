/*
 * Turns strokes from hint coordinates into world space, keeping the number and order of points.
 */
#include "puzzle/drawing/HintPaths.h"

#include "engine/core/GameObject.h"
#include "puzzle/drawing/Hint.h"

namespace Water {

std::vector<Engine::Vec2> HintWorldPath(const Items::Metadata::Hint& record) {
    std::vector<Engine::Vec2> out;
    out.reserve(record.points.size());
    Engine::Vec2 at{record.position.x, record.position.y};
    // Rotation comes before the move; otherwise the stroke would swing around the world origin.
    for (Engine::Vec2 p : record.points) out.push_back(at + Engine::Vec2::Rotate(p, record.rotation));
    return out;
}

std::vector<Engine::Vec2> HintWorldPath(const Hint& hint) {
    std::vector<Engine::Vec2> out;
    out.reserve(hint.points().size());
    // Reads the live transform, so the present pose counts.
    for (Engine::Vec2 p : hint.points()) out.push_back(hint.transform()->TransformPoint(p));
    return out;
}

}  // namespace Water
