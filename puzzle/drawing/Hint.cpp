/*
 * Holds one path in local coordinates and keeps its picture and its enclosing box in step. Awake
 * fills in the references left unset, and SetData then hands the same points to both, passing over
 * whichever is absent.
 */
#include "puzzle/drawing/Hint.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/LineRenderer.h"

namespace Water {

void Hint::Describe(Engine::TypeBuilder& t) {
    t.Field("lineRenderer", &Hint::lineRenderer).Field("boxCollider", &Hint::boxCollider);
}

void Hint::Awake() {
    if (!lineRenderer) lineRenderer = GetComponent<Engine::LineRenderer>();
    if (!boxCollider) boxCollider = GetComponent<Engine::BoxCollider2D>();
}

void Hint::SetData(const std::vector<Engine::Vec2>& points) {
    points_ = points;
    if (lineRenderer) lineRenderer->SetPositions(points);
    // The box grows from the local origin, so it always reaches back to the hint's position.
    Engine::Vec2 lo{0, 0}, hi{0, 0};
    for (Engine::Vec2 p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    if (!boxCollider) return;
    boxCollider->SetOffset((lo + hi) * 0.5f);
    // Points (1, 0) and (3, 2) give offset (1.5, 1) and size 3.1 by 2.1.
    boxCollider->SetSize({std::max(hi.x - lo.x + 2 * kMargin, 2 * kMargin), std::max(hi.y - lo.y + 2 * kMargin, 2 * kMargin)});
}

}  // namespace Water
