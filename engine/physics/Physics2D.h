#pragma once
#include <limits>
#include <vector>

#include "engine/physics/PhysicsTypes.h"

namespace Engine {

// World settings and queries. Queries see colliders of simulated bodies and static colliders that
// are enabled, on the filter's layers; triggers follow queriesHitTriggers unless the filter says.
class Physics2D {
public:
    static constexpr std::uint32_t kDefaultRaycastLayers = ~Layers::Bit(2);  // all but "Ignore Raycast"
    static constexpr std::uint32_t kAllLayers = Layers::kAll;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr float kMaxRayLength = 100000;  // longer rays are cut to this (world units)

    static Vec2 gravity();  // units/s² (default 0, -9.81)
    static void SetGravity(Vec2 g);
    static bool queriesHitTriggers();  // default true
    static void SetQueriesHitTriggers(bool hit);
    // The fastest any body may move (units/s, default 100: Box2D's own 2 units per step).
    static float maxTranslationSpeed();
    static void SetMaxTranslationSpeed(float speed);
    // The same limit as the distance a body may move in one physics step (units; default 2).
    static float maxTranslationPerStep();
    static void SetMaxTranslationPerStep(float units);

    // The collision matrix by layer index; every pair collides by default.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // First hit along the ray. A zero direction or a zero distance makes it a point test at origin;
    // a collider containing the origin is hit at distance 0.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity, QueryFilter2D filter = {});
    // Every collider hit, nearest first (one hit per collider); at most maxResults when >= 0.
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                                QueryFilter2D filter = {}, int maxResults = -1);

    // Overlap queries. Several results come in the order the colliders were made; maxResults (>= 0)
    // keeps the first ones.
    static Collider2D* OverlapPoint(Vec2 point, QueryFilter2D filter = {});
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, QueryFilter2D filter = {}, int maxResults = -1);
    static Collider2D* OverlapCircle(Vec2 center, float radius, QueryFilter2D filter = {});
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, QueryFilter2D filter = {},
                                                     int maxResults = -1);
    static Collider2D* OverlapBox(Vec2 center, Vec2 size, float angleDegrees, QueryFilter2D filter = {});
    static std::vector<Collider2D*> OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees,
                                                  QueryFilter2D filter = {}, int maxResults = -1);
    // The axis-aligned box between two corners.
    static Collider2D* OverlapArea(Vec2 cornerA, Vec2 cornerB, QueryFilter2D filter = {});
    static std::vector<Collider2D*> OverlapAreaAll(Vec2 cornerA, Vec2 cornerB, QueryFilter2D filter = {},
                                                   int maxResults = -1);

    // Copies moved transforms into their bodies before a query that must see them this frame.
    static void SyncTransforms();
};

}  // namespace Engine
