/*
 * Reads and changes the settings of the current physics world and answers spatial queries on it.
 * An overlap query first asks Box2D for fixtures whose bounding boxes meet the area, then filters
 * them, tests the exact shapes and passes the colliders to finish for ordering and cutting. A
 * raycast joins a point test at the origin with a Box2D ray. The single-result forms call the list
 * forms with a limit of 1. Queries do not sync transforms themselves, so a caller that has just
 * moved objects must call SyncTransforms first.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/WorldState.h"

namespace Engine {
namespace {

WorldState& state() { return PhysicsWorld::Get().state(); }

// Decides whether a fixture counts for a query: it needs a collider, an enabled body and a layer
// in the mask. A filter that does not say Global overrides the world's trigger setting.
bool accepts(const WorldState& s, b2Fixture* f, const QueryFilter2D& filter) {
    Collider2D* c = ColliderOf(f);
    if (!c || !f->GetBody()->IsEnabled()) return false;
    if (!(filter.layerMask & Layers::Bit(c->gameObject()->layer()))) return false;
    bool triggers = filter.triggers == QueryFilter2D::Triggers::Global ? s.queriesHitTriggers
                                                                        : filter.triggers == QueryFilter2D::Triggers::Include;
    return triggers || !f->IsSensor();
}

class FixtureCollector : public b2QueryCallback {
public:
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        // Returning false would end the search at the first candidate.
        return true;
    }
};

class RayCollector : public b2RayCastCallback {
public:
    struct Hit {
        b2Fixture* fixture;
        Vec2 point, normal;
        float fraction;
    };
    std::vector<Hit> hits;
    // Box2D reports fixtures in no fixed order, so RaycastAll has to sort what is gathered here.
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        hits.push_back({f, FromB2(point), FromB2(normal), fraction});
        return 1;  // keep going: every hit is wanted
    }
};

// Sorted by creation so that results are the same from run to run.
std::vector<Collider2D*> finish(std::vector<Collider2D*> list, int maxResults) {
    // Sorting also puts repeats of one collider side by side, which std::unique relies on; a
    // collider with several fixtures can be reported several times.
    std::sort(list.begin(), list.end(), [](Collider2D* a, Collider2D* b) { return a->instanceId() < b->instanceId(); });
    list.erase(std::unique(list.begin(), list.end()), list.end());
    // The cut comes last so that repeats take up no places: ids 7, 3, 7 with a limit of 2 give 3,
    // 7. A negative limit keeps everything.
    if (maxResults >= 0 && static_cast<int>(list.size()) > maxResults) list.resize(static_cast<size_t>(maxResults));
    return list;
}

// Finds the colliders that touch a convex shape placed at xf. The bounding box search only narrows
// the candidates; b2TestOverlap decides.
std::vector<Collider2D*> overlapShape(const b2Shape& shape, const b2Transform& xf, const QueryFilter2D& filter, int maxResults) {
    if (maxResults == 0) return {};
    WorldState& s = state();
    b2AABB box;
    shape.ComputeAABB(&box, xf, 0);
    FixtureCollector q;
    s.world->QueryAABB(&q, box);
    std::vector<Collider2D*> out;
    for (b2Fixture* f : q.found) {
        if (!accepts(s, f, filter)) continue;
        const b2Shape* other = f->GetShape();
        // A chain has one child per segment, so each is tested until one touches; the others could
        // only add the same collider again.
        for (int32 child = 0; child < other->GetChildCount(); ++child)
            if (b2TestOverlap(&shape, 0, other, child, xf, f->GetBody()->GetTransform())) {
                out.push_back(ColliderOf(f));
                break;
            }
    }
    return finish(std::move(out), maxResults);
}

Collider2D* first(const std::vector<Collider2D*>& list) { return list.empty() ? nullptr : list.front(); }

std::vector<Collider2D*> pointAll(Vec2 p, const QueryFilter2D& filter, int maxResults) {
    if (maxResults == 0) return {};
    if (!p.isFinite()) {
        Log::Error("A point query at a non-finite place finds nothing.");
        return {};
    }
    WorldState& s = state();
    b2AABB box;
    // The small box only gives the search an area to look in. TestPoint then checks the exact
    // point, so a collider that is merely near is not returned.
    box.lowerBound = ToB2(p - Vec2{1e-4f, 1e-4f});
    box.upperBound = ToB2(p + Vec2{1e-4f, 1e-4f});
    FixtureCollector q;
    s.world->QueryAABB(&q, box);
    std::vector<Collider2D*> out;
    for (b2Fixture* f : q.found)
        if (accepts(s, f, filter) && f->TestPoint(ToB2(p))) out.push_back(ColliderOf(f));
    return finish(std::move(out), maxResults);
}

std::vector<Collider2D*> boxAll(Vec2 center, Vec2 half, float radians, const QueryFilter2D& filter, int maxResults) {
    b2PolygonShape box;
    // SetAsBox takes half extents, which is why the callers halve their sizes.
    box.SetAsBox(half.x, half.y);
    b2Transform xf(ToB2(center), b2Rot(radians));
    return overlapShape(box, xf, filter, maxResults);
}

}  // namespace

Vec2 Physics2D::gravity() { return FromB2(state().world->GetGravity()); }

void Physics2D::SetGravity(Vec2 g) {
    if (!g.isFinite()) {
        Log::Error("A non-finite gravity is ignored.");
        return;
    }
    state().world->SetGravity(ToB2(g));
}

bool Physics2D::queriesHitTriggers() { return state().queriesHitTriggers; }
void Physics2D::SetQueriesHitTriggers(bool hit) { state().queriesHitTriggers = hit; }
float Physics2D::maxTranslationSpeed() { return state().maxTranslationSpeed; }

void Physics2D::SetMaxTranslationSpeed(float speed) {
    // Zero, negative and non-finite speeds leave the old limit in force.
    if (!std::isfinite(speed) || speed <= 0) {
        Log::Error("The maximum translation speed must be a positive number; it stays " +
                   std::to_string(state().maxTranslationSpeed) + ".");
        return;
    }
    state().maxTranslationSpeed = speed;
}

float Physics2D::maxTranslationPerStep() { return maxTranslationSpeed() * Time::fixedDeltaTime(); }

// Only the speed is stored: with a step of 0.02 s, 4 units per step becomes 200 units per second.
// If the step length changes later, the speed stays and the distance per step changes.
void Physics2D::SetMaxTranslationPerStep(float units) { SetMaxTranslationSpeed(units / Time::fixedDeltaTime()); }

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (layerA < 0 || layerA >= Layers::kCount || layerB < 0 || layerB >= Layers::kCount) {
        Log::Error("IgnoreLayerCollision needs layers 0 to 31, not " + std::to_string(layerA) + " and " +
                   std::to_string(layerB) + ".");
        return;
    }
    WorldState& s = state();
    // A set bit means that the pair collides. Both rows are written to keep the matrix symmetric:
    // ignoring layers 3 and 5 clears bit 5 in row 3 and bit 3 in row 5.
    auto set = [&](int row, int column) {
        std::uint32_t bit = 1u << column;
        auto& r = s.layerMatrix[static_cast<size_t>(row)];
        r = ignore ? (r & ~bit) : (r | bit);
    };
    set(layerA, layerB);
    set(layerB, layerA);
    // Only a request: no fixture is refiltered during this call.
    s.refilterAll = true;
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    // An invalid layer reads as not ignored, and nothing is logged.
    if (layerA < 0 || layerA >= Layers::kCount || layerB < 0 || layerB >= Layers::kCount) return false;
    return !state().collides(layerA, layerB);
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, QueryFilter2D filter) {
    // RaycastAll sorts before it cuts, so the one hit left is the nearest.
    auto hits = RaycastAll(origin, direction, distance, filter, 1);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, QueryFilter2D filter,
                                                int maxResults) {
    if (maxResults == 0) return {};
    // Infinity is allowed as a distance, being the default, and is cut to kMaxRayLength below;
    // only NaN is refused.
    if (!origin.isFinite() || !direction.isFinite() || std::isnan(distance)) {
        Log::Error("A raycast with a non-finite origin, direction or distance finds nothing.");
        return {};
    }
    WorldState& s = state();
    float length = direction.length();
    float reach = std::min(distance, kMaxRayLength);
    // A direction too short to normalize becomes zero, which avoids the division and turns the
    // cast into a point test.
    Vec2 unit = length > 1e-6f ? direction / length : Vec2{};
    Vec2 end = origin + unit * reach;
    std::vector<RaycastHit2D> hits;
    // Shapes holding the origin are hit at once; Box2D's own ray ignores them.
    for (Collider2D* c : pointAll(origin, filter, -1)) hits.push_back({c, origin, -unit, 0, 0});
    // Box2D asserts on a ray without length. The second test also catches negative distances, and
    // the last one catches an end that rounds back to the origin: near x = 1000000 a float cannot
    // hold a step of 0.01.
    bool pointTest = length <= 1e-6f || !(reach > 1e-6f) || (end - origin).lengthSquared() <= 0;
    if (!pointTest) {
        RayCollector rays;
        s.world->RayCast(&rays, ToB2(origin), ToB2(end));
        // Hits before this index contain the origin and keep their distance of 0, whatever the ray
        // reports for them.
        size_t inside = hits.size();
        for (const auto& h : rays.hits) {
            if (!accepts(s, h.fixture, filter)) continue;
            Collider2D* c = ColliderOf(h.fixture);
            // The fraction is relative to the shortened ray: 0.25 with a reach of 20 is a distance
            // of 5.
            float d = h.fraction * reach;
            auto it = std::find_if(hits.begin(), hits.end(), [&](const RaycastHit2D& e) { return e.collider == c; });
            if (it != hits.end()) {
                // A collider with fixtures hit at 6 and then 4 keeps the hit at 4.
                if (static_cast<size_t>(it - hits.begin()) >= inside && d < it->distance) *it = {c, h.point, h.normal, d, h.fraction};
                continue;
            }
            hits.push_back({c, h.point, h.normal, d, h.fraction});
        }
    }
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        // Equal distances are ordered by instance id, so ties come out the same way each time.
        return a.distance != b.distance ? a.distance < b.distance : a.collider->instanceId() < b.collider->instanceId();
    });
    if (maxResults > 0 && static_cast<int>(hits.size()) > maxResults) hits.resize(static_cast<size_t>(maxResults));
    return hits;
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, QueryFilter2D filter) { return first(pointAll(point, filter, 1)); }

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, QueryFilter2D filter, int maxResults) {
    return pointAll(point, filter, maxResults);
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, QueryFilter2D filter) {
    return first(OverlapCircleAll(center, radius, filter, 1));
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, QueryFilter2D filter, int maxResults) {
    if (!center.isFinite() || !std::isfinite(radius) || radius < 0) {
        Log::Error("A circle query needs a finite centre and a radius of zero or more.");
        return {};
    }
    // A point has to be inside a shape, so a radius this small no longer finds edge colliders,
    // which a larger circle can touch.
    if (radius < 1e-6f) return pointAll(center, filter, maxResults);
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform xf(ToB2(center), b2Rot(0));
    return overlapShape(circle, xf, filter, maxResults);
}

Collider2D* Physics2D::OverlapBox(Vec2 center, Vec2 size, float angleDegrees, QueryFilter2D filter) {
    return first(OverlapBoxAll(center, size, angleDegrees, filter, 1));
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angleDegrees, QueryFilter2D filter,
                                                  int maxResults) {
    // The sign of a size does not matter: (-2, 4) gives half extents (1, 2).
    Vec2 half{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    if (!center.isFinite() || !half.isFinite() || !std::isfinite(angleDegrees) || half.x < 1e-6f || half.y < 1e-6f) {
        Log::Error("A box query needs a finite place and a size above zero.");
        return {};
    }
    return boxAll(center, half, angleDegrees * kDegToRad, filter, maxResults);
}

Collider2D* Physics2D::OverlapArea(Vec2 cornerA, Vec2 cornerB, QueryFilter2D filter) {
    return first(OverlapAreaAll(cornerA, cornerB, filter, 1));
}

std::vector<Collider2D*> Physics2D::OverlapAreaAll(Vec2 cornerA, Vec2 cornerB, QueryFilter2D filter, int maxResults) {
    if (!cornerA.isFinite() || !cornerB.isFinite()) {
        Log::Error("An area query needs finite corners.");
        return {};
    }
    // The corners may come in any order: (3, 1) and (1, 4) give lo (1, 1) and hi (3, 4), so a box
    // centred on (2, 2.5) with half extents (1, 1.5).
    Vec2 lo{std::min(cornerA.x, cornerB.x), std::min(cornerA.y, cornerB.y)};
    Vec2 hi{std::max(cornerA.x, cornerB.x), std::max(cornerA.y, cornerB.y)};
    // A flat area still finds what it touches: it is given a hair of thickness.
    Vec2 half{std::max((hi.x - lo.x) * 0.5f, 1e-5f), std::max((hi.y - lo.y) * 0.5f, 1e-5f)};
    return boxAll((lo + hi) * 0.5f, half, 0, filter, maxResults);
}

void Physics2D::SyncTransforms() { PhysicsWorld::Get().SyncTransforms(); }

}  // namespace Engine
