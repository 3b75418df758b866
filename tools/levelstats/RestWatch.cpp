/*
 * Samples the physics world once per call and counts quiet samples in a row; one moving body or
 * one pipe still holding water sets the count back to zero. The count lives in the RestWatch
 * object, so each replay needs its own, asked once after each stepped frame.
 */
#include "tools/levelstats/RestWatch.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/water/Pipe.h"
#include "puzzle/water/WaterDrop.h"

namespace ToolsLevelStats {

namespace {

bool Still(const Engine::Rigidbody2D* body) {
    if (!body || !body->simulated() || body->bodyType() == Engine::RigidbodyType2D::Static || body->IsSleeping()) return true;
    const Engine::Vec2 v = body->velocity();
    // Compares squares, which needs no root: (0.03, 0.03) gives 0.0018 < 0.0025 and passes, (0.04,
    // 0.04) gives 0.0032 and fails.
    return v.x * v.x + v.y * v.y < RestWatch::kStillSpeed * RestWatch::kStillSpeed &&
           std::fabs(body->angularVelocity()) < RestWatch::kStillTurn;
}

// A drop below the play field with nothing solid anywhere under it falls on to the kill zone.
bool FallingAway(const Engine::Rigidbody2D* body) {
    constexpr float kFieldBottom = -3.5f, kKillZoneTop = -12.0f;
    const Engine::Vec2 p = body->position();
    if (p.y > kFieldBottom || body->velocity().y >= 0) return false;
    // Water is masked out so that other drops below do not count as ground.
    const Engine::QueryFilter2D solid =
        Engine::QueryFilter2D::SolidOnly(~(Engine::Layers::Mask({"Water", "Ignore Raycast"})));
    return Engine::Physics2D::OverlapArea({-40, kKillZoneTop}, {40, p.y}, solid) == nullptr;
}

bool Settled() {
    for (Water::WaterDrop* drop : Water::WaterDrop::Active()) {
        auto* body = drop ? drop->GetComponent<Engine::Rigidbody2D>() : nullptr;
        // Still must come first: it accepts a null body, which FallingAway would dereference.
        if (!Still(body) && !FallingAway(body)) return false;
    }
    for (Water::Items::Pipe* pipe : Engine::FindObjectsOfType<Water::Items::Pipe>())
        if (pipe->waterCount != 0) return false;
    // Drops were judged above; without the tag test, one falling away would fail here.
    for (Engine::Rigidbody2D* body : Engine::FindObjectsOfType<Engine::Rigidbody2D>())
        if (!Still(body) && !body->gameObject()->CompareTag("Drop")) return false;
    return true;
}

}  // namespace

bool RestWatch::AtRest() {
    Water::LevelController* level = Water::LevelController::Instance();
    if (!level || !level->isSimulated()) return false;
    stillFrames_ = Settled() ? stillFrames_ + 1 : 0;
    return stillFrames_ >= kStillFrames;
}

}  // namespace ToolsLevelStats
