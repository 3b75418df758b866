/*
 * Manages a stroke's body from its reset to its return to the pool. Init clears the pose and
 * motion left from earlier use, and Update puts the line away once its body has fallen far enough.
 * Colliders are pooled objects of their own, so they have to go back before the line does, which
 * OnDisable checks.
 */
#include "puzzle/drawing/Line.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Gradient.h"
#include "engine/render/LineRenderer.h"
#include "foundation/pools/Spawner.h"
#include "puzzle/drawing/RainbowController.h"
#include "puzzle/water/WaterDestroyer.h"

namespace Water {

void Line::Describe(Engine::TypeBuilder& t) {
    t.Field("rb", &Line::rb).Field("lineRenderer", &Line::lineRenderer).Field("rainbow", &Line::rainbow);
}

void Line::Awake() {
    if (!rb) rb = GetComponent<Engine::Rigidbody2D>();
    if (!lineRenderer) lineRenderer = GetComponent<Engine::LineRenderer>();
    if (!rainbow) rainbow = GetComponent<RainbowController>();
    // Room for 50 segments up front; longer strokes still grow the list.
    colliders.reserve(50);
}

void Line::OnEnable() {
    if (lineRenderer) lineRenderer->SetSortingLayerName("Line");
}

void Line::Init(bool gradient) {
    if (gradient && rainbow) rainbow->Init();
    transform()->SetPosition({0, 0});
    transform()->SetRotation(0);
    // The body has its own pose and velocities, so resetting the transform alone would let a
    // reused line start with its old motion.
    if (rb) {
        rb->SetPosition({0, 0});
        rb->SetRotation(0);
        rb->SetVelocity({0, 0});
        rb->SetAngularVelocity(0);
    }
}

void Line::SetInkColor(Engine::Color color) {
    if (!lineRenderer) return;
    Engine::Gradient g;
    g.SetKeys({{color, 1}}, {{1, 1}});
    lineRenderer->SetColorGradient(g);
}

void Line::ClearColliders() {
    auto* spawner = Dorvel::Spawner::Instance();
    // Without a spawner the list keeps its entries.
    if (!spawner) return;
    for (auto* c : colliders)
        if (c && !c->isDestroyed()) ReturnToPool(c->gameObject());
    colliders.clear();
}

void Line::Update() {
    if (!rb || rb->position().y >= kFallLimit) return;
    ClearColliders();
    ReturnToPool(gameObject());
}

void Line::OnDisable() {
    // A line going with its scene takes its colliders along; only a line put away alone must be empty.
    bool leavingWithScene = gameObject()->isDestroyed();
    if (!leavingWithScene && (!colliders.empty() || transform()->childCount() > 0))
        Engine::Log::Error("ClearColliders must be called before destroying lines");
    // Empties the picture so that the next use doesn't begin with the old stroke.
    if (lineRenderer) lineRenderer->SetPositionCount(0);
}

}  // namespace Water
