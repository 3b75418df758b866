/*
 * Keeps one collider's fixtures present in the Box2D world and in step with its object's
 * transform. OnEnable enters the collider in the world's list and calls Rebuild, which picks a
 * host body or makes a static one, computes the matrix into that body's frame, gets primitives
 * from the subclass through BuildShapes and turns the accepted ones into fixtures.
 * SyncFromTransform compares the transform with what Rebuild recorded in toBody_, host_ and
 * syncedVersion_, and rebuilds only when moving the body is not enough. RemoveFixtures undoes a
 * build and has to run before host_ or ownBody_ is replaced.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/CollisionHandler2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/internal/WorldState.h"

namespace Engine {
namespace {

// Box2D merges polygon corners closer than half the linear slop and asserts on what is left; we
// refuse such shapes first, with a margin.
constexpr float kWeldDistance = 0.6f * b2_linearSlop;
// Farthest a shape may reach from its body's origin, in world units. Box2D is tuned for bodies of
// 0.1 to 10 units; far beyond, its distance and impact solvers lose the precision they assert on.
constexpr float kMaxShapeReach = 1000;
// Thinnest polygon kept: thinner than this Box2D's own hull may lose a corner and assert.
constexpr double kMinThickness = 0.5 * b2_linearSlop;

// Reach is tested per axis, so a corner at (1000, 1000) passes although it lies about 1414 units
// out.
bool withinReach(Vec2 p) { return p.isFinite() && std::fabs(p.x) <= kMaxShapeReach && std::fabs(p.y) <= kMaxShapeReach; }

// The body sums its shapes' inertia about its origin and then takes the part about the centre of
// mass off again (asserting that something is left). A small shape far from the origin loses its
// own inertia in float rounding there; such a shape is refused.
bool soundInertia(const b2Shape& shape) {
    b2MassData md;
    shape.ComputeMass(&md, 1.0f);
    double reach2 = static_cast<double>(md.center.x) * md.center.x + static_cast<double>(md.center.y) * md.center.y;
    double atCenter = static_cast<double>(md.I) - static_cast<double>(md.mass) * reach2;
    return md.mass > 0 && std::isfinite(md.I) && atCenter > 8.0 * FLT_EPSILON * static_cast<double>(md.I);
}

// Monotone chain: points sorted by x, then y, one pass for the lower side and one back for the
// upper, which gives counter-clockwise corners. Returns false with `hull` untouched when a point
// is out of reach, fewer than three distinct corners remain, the hull has more corners than Box2D
// accepts, or it is too small or thin.
bool convexHull(const std::vector<Vec2>& in, std::vector<b2Vec2>& hull) {
    std::vector<Vec2> pts;
    for (Vec2 p : in) {
        if (!withinReach(p)) return false;
        bool unique = true;
        for (Vec2 q : pts)
            if ((p - q).lengthSquared() < kWeldDistance * kWeldDistance) unique = false;
        if (unique) pts.push_back(p);
    }
    if (pts.size() < 3) return false;
    std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    std::vector<Vec2> h(2 * pts.size());
    size_t k = 0;
    auto cross = [](Vec2 o, Vec2 a, Vec2 b) { return Vec2::Cross(a - o, b - o); };
    // The inner loop also pops on a cross product of zero, so points in the middle of a straight
    // side are dropped.
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
        h[k++] = pts[i];
    }
    // `t` stops the return pass from popping into the finished lower side. The pass ends on the
    // starting point again, so the resize below cuts off that repeated last entry.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], pts[i - 1]) <= 0) --k;
        h[k++] = pts[i - 1];
    }
    h.resize(k > 0 ? k - 1 : 0);
    if (h.size() < 3 || h.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
    // Area and thickness in double about the first corner, as free of rounding as they can be.
    double area2 = 0, longest = 0;
    for (size_t i = 0; i < h.size(); ++i) {
        Vec2 a = h[i], b = h[(i + 1) % h.size()];
        double ax = a.x - h[0].x, ay = a.y - h[0].y, bx = b.x - h[0].x, by = b.y - h[0].y;
        area2 += ax * by - ay * bx;
        longest = std::max(longest, std::hypot(static_cast<double>(b.x) - a.x, static_cast<double>(b.y) - a.y));
    }
    // Twice the area over the longest side is twice the thickness of a rectangle: 4 by 0.2 gives
    // 1.6 / 4 = 0.4. For a triangle it is the height over its longest side. The negated
    // comparisons also turn away NaN.
    if (!(area2 > 1e-6) || !(area2 / longest > 2 * kMinThickness)) return false;
    hull.clear();
    for (Vec2 p : h) hull.push_back(ToB2(p));
    return true;
}

bool near(const Affine2& a, const Affine2& b) {
    auto close = [](float x, float y) { return std::fabs(x - y) <= 1e-5f * (1 + std::fabs(x)); };
    return close(a.a, b.a) && close(a.b, b.b) && close(a.c, b.c) && close(a.d, b.d) && close(a.tx, b.tx) &&
           close(a.ty, b.ty);
}

// The inverse of a rigid frame (position, angle in radians).
Affine2 inverseFrame(Vec2 p, float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    Affine2 r{c, -s, s, c, 0, 0};
    // The rotation is already inverted by transposing it, so the position must be turned by it
    // before it is negated. For p = (3, 0) and 90 degrees this gives tx = 0 and ty = 3, and the
    // world point (3, 1) maps to (1, 0).
    r.tx = -(r.a * p.x + r.c * p.y);
    r.ty = -(r.b * p.x + r.d * p.y);
    return r;
}

// A cheap fingerprint of an object's component list, so that WantsNotices can skip the
// dynamic_cast scan in hasHandler while nothing changed.
std::pair<std::uint64_t, std::uint64_t> stampOf(const GameObject* go) {
    if (!go) return {0, 0};
    auto& list = go->components();
    return {list.size(), list.empty() ? 0 : list.back()->creationOrder()};
}

bool hasHandler(const GameObject* go) {
    if (!go) return false;
    for (auto& c : go->components())
        if (dynamic_cast<CollisionHandler2D*>(c.get())) return true;
    return false;
}

}  // namespace

// Covers a collider destroyed while still enabled; after OnDisable registered_ is false and
// nothing is left to do. Fixtures hold a pointer to this collider, so they must go before it does.
Collider2D::~Collider2D() {
    if (registered_) {
        RemoveFixtures(false);
        if (auto* w = PhysicsWorld::Current()) {
            auto& list = w->state().colliders;
            list.erase(std::remove(list.begin(), list.end(), this), list.end());
        }
        registered_ = false;
    }
}

void Collider2D::OnEnable() {
    PhysicsWorld& w = PhysicsWorld::Get();
    // Guards against a second list entry. The flag has to be set before Rebuild, which returns at
    // once for an unregistered collider.
    if (!registered_) {
        w.state().colliders.push_back(this);
        registered_ = true;
    }
    Rebuild();
}

void Collider2D::OnDisable() {
    if (!registered_) return;
    RemoveFixtures(false);
    if (auto* w = PhysicsWorld::Current()) {
        auto& list = w->state().colliders;
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    registered_ = false;
}

// Drops the pointers without destroying anything in Box2D or touching the world's list. With
// registered_ cleared, a later OnEnable registers and builds from scratch.
void Collider2D::ForgetWorld() {
    fixtures_.clear();
    ownBody_ = nullptr;
    host_ = nullptr;
    registered_ = false;
}

std::string Collider2D::describe() const {
    std::string type = typeName();
    return (type.empty() ? std::string("collider") : type) + " on " + (gameObject() ? gameObject()->name() : std::string("?"));
}

// Starts at the collider's own object and climbs. A Rigidbody2D that has no Box2D body is passed
// over, and the search goes on to the next one up.
Rigidbody2D* Collider2D::FindBody() const {
    for (Transform* t = transform(); t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->body()) return rb;
    return nullptr;
}

Affine2 Collider2D::ComputeToBody(Rigidbody2D* host) const {
    const Affine2& m = transform()->localToWorld();
    if (host) {
        // Relative to the body's object, not to the Box2D body: the object may have moved since the
        // last sync (a level piece placed and resized before its first step), and the body follows it.
        const Transform* bt = host->transform();
        return inverseFrame(bt->position(), bt->rotation() * kDegToRad) * m;
    }
    // The inverse frame holds no scale, so the object's scale stays in the result. An unparented,
    // unrotated object at (5, 2) with scale (2, 3) yields {2, 0, 0, 3, 0, 0}.
    return inverseFrame(transform()->position(), transform()->rotation() * kDegToRad) * m;
}

bool Collider2D::CheckScale(const Affine2& t) const {
    bool finite = std::isfinite(t.a) && std::isfinite(t.b) && std::isfinite(t.c) && std::isfinite(t.d) &&
                  std::isfinite(t.tx) && std::isfinite(t.ty);
    float sx = std::sqrt(t.a * t.a + t.b * t.b), sy = std::sqrt(t.c * t.c + t.d * t.d);
    // The determinant catches axes that have length but lie on one line, such as (1, 0) and (1,
    // 0). Its sign is ignored, so mirrored scales pass.
    if (finite && sx > 1e-6f && sy > 1e-6f && std::fabs(t.a * t.d - t.b * t.c) > 1e-12f) return true;
    Log::Error("The " + describe() + " has a zero or non-finite scale; it is left out of the physics world.");
    return false;
}

void Collider2D::ShapeChanged() {
    if (registered_) Rebuild();
}

// `bodyGone` means the host's Box2D body no longer exists and took its fixtures with it, so the
// fixture pointers are only forgotten, not passed to Box2D. The collider's own static body is
// destroyed in either case.
void Collider2D::RemoveFixtures(bool bodyGone) {
    Rigidbody2D* old = host_;
    if (host_) host_->DetachCollider(this);
    host_ = nullptr;
    PhysicsWorld* w = PhysicsWorld::Current();
    if (w && !bodyGone)
        for (PhysicsFixture* f : fixtures_) ToB2(f)->GetBody()->DestroyFixture(ToB2(f));
    fixtures_.clear();
    if (w && ownBody_) w->state().world->DestroyBody(ToB2(ownBody_));
    ownBody_ = nullptr;
    // Runs after the fixtures are destroyed, so that the old host's mass no longer counts them.
    if (old && !bodyGone) old->ApplyMass();
}

namespace {

// Refused primitives are logged and skipped one by one, so the collider's other primitives still
// get fixtures. Box2D clones the shape in CreateFixture, which is why the shapes can live on the
// stack here.
void addFixtures(b2Body* body, const PhysicsShape& shape, b2FixtureDef def, std::vector<PhysicsFixture*>& out,
                 const std::string& who) {
    switch (shape.kind) {
        case PhysicsShape::Kind::Circle: {
            if (!withinReach(shape.center) || !std::isfinite(shape.radius) || shape.radius <= 1e-6f ||
                shape.radius > kMaxShapeReach) {
                Log::Error("The " + who + " has a circle of unusable size or place; it is left out.");
                return;
            }
            b2CircleShape c;
            c.m_p = ToB2(shape.center);
            c.m_radius = shape.radius;
            if (!soundInertia(c)) {
                Log::Error("The " + who + " has a circle too small for its distance from its body; it is left out.");
                return;
            }
            def.shape = &c;
            out.push_back(FromB2(body->CreateFixture(&def)));
            return;
        }
        case PhysicsShape::Kind::Polygon: {
            std::vector<b2Vec2> hull;
            if (!convexHull(shape.points, hull)) {
                Log::Error("The " + who + " has a piece too small or too thin for the physics world; it is left out.");
                return;
            }
            b2PolygonShape p;
            p.Set(hull.data(), static_cast<int32>(hull.size()));
            if (!soundInertia(p)) {
                Log::Error("The " + who + " has a piece too small for its distance from its body; it is left out.");
                return;
            }
            def.shape = &p;
            out.push_back(FromB2(body->CreateFixture(&def)));
            return;
        }
        case PhysicsShape::Kind::Edges: {
            std::vector<Vec2> pts;
            for (Vec2 p : shape.points) {
                if (!withinReach(p)) {
                    Log::Error("The " + who + " has a point that is not finite or too far out; it is left out.");
                    return;
                }
                // Points too close to the last one kept are skipped, so no edge is nearly zero in
                // length.
                if (pts.empty() || (p - pts.back()).length() > 2 * b2_linearSlop) pts.push_back(p);
            }
            if (pts.size() < 2) {
                Log::Error("The " + who + " needs two points apart; it is left out.");
                return;
            }
            // n points make n - 1 edges: the chain is not closed unless its points return to the
            // start. Edges have no mass in Box2D, so soundInertia is not asked.
            for (size_t i = 0; i + 1 < pts.size(); ++i) {
                b2EdgeShape e;
                e.SetTwoSided(ToB2(pts[i]), ToB2(pts[i + 1]));
                def.shape = &e;
                out.push_back(FromB2(body->CreateFixture(&def)));
            }
            return;
        }
    }
}

}  // namespace

void Collider2D::Rebuild() {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w || !registered_) return;
    // Box2D forbids creating or destroying bodies and fixtures while it steps, so this check must
    // come before anything is torn down.
    if (w->DeferIfLocked(this)) return;
    RemoveFixtures(false);
    WorldState& s = w->state();
    Rigidbody2D* host = FindBody();
    layer_ = gameObject()->layer();
    b2Body* body = nullptr;
    if (host) {
        body = ToB2(host->body());
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        Vec2 p = transform()->position();
        float angle = transform()->rotation();
        // With a non-finite pose the body stays at the origin, which spares Box2D the bad values;
        // CheckScale then rejects the matrix and no fixture is made.
        if (p.isFinite() && std::isfinite(angle)) {
            def.position = ToB2(p);
            def.angle = angle * kDegToRad;
        }
        body = s.CreateBody(def);
        ownBody_ = FromB2(body);
    }
    toBody_ = ComputeToBody(host);
    // Recorded even if no shape results, so a rejected collider is not rebuilt and logged again
    // until its transform changes.
    syncedVersion_ = transform()->version();
    host_ = host;
    if (host) host->AttachCollider(this);

    std::vector<PhysicsShape> shapes;
    if (CheckScale(toBody_) && BuildShapes(toBody_, shapes)) {
        b2FixtureDef def;
        def.density = density_;
        def.friction = friction_;
        def.restitution = bounciness_;
        def.isSensor = isTrigger_;
        def.userData.pointer = reinterpret_cast<uintptr_t>(this);
        // The layer travels in groupIndex; SyncFromTransform writes the same field and has to stay
        // in agreement with this.
        def.filter.groupIndex = static_cast<int16>(layer_);
        std::string who = describe();
        for (const PhysicsShape& shape : shapes) addFixtures(body, shape, def, fixtures_, who);
    }
    // Comes last, when all fixtures exist, so that the mass is worked out once from the complete
    // set.
    if (host) host->ApplyMass();
}

void Collider2D::SyncFromTransform() {
    if (!registered_) return;
    int layer = gameObject()->layer();
    // Checked ahead of the version test, which only tells of transform changes and would return
    // before a new layer was seen.
    if (layer != layer_) {
        layer_ = layer;
        for (PhysicsFixture* f : fixtures_) {
            b2Filter filter = ToB2(f)->GetFilterData();
            filter.groupIndex = static_cast<int16>(layer);
            ToB2(f)->SetFilterData(filter);  // refilters its contacts
        }
    }
    if (transform()->version() == syncedVersion_) return;
    Rigidbody2D* host = FindBody();
    if (host != host_) {
        Rebuild();
        return;
    }
    // A static collider that only moved or turned keeps its fixtures; its body is carried along.
    if (!host && ownBody_) {
        Vec2 p = transform()->position();
        float angle = transform()->rotation();
        if (p.isFinite() && std::isfinite(angle)) ToB2(ownBody_)->SetTransform(ToB2(p), angle * kDegToRad);
    }
    // The comparison is with the matrix of the last rebuild, not of the last sync, so slow changes
    // add up until they pass the tolerance. A child that moves together with its host keeps the
    // same matrix and needs no rebuild.
    if (!near(ComputeToBody(host), toBody_)) {
        Rebuild();
        return;
    }
    syncedVersion_ = transform()->version();
}

// Accepts the current version only if the last NoteInSync found the collider up to date. A change
// that was already waiting stays visible to SyncFromTransform.
void Collider2D::KeepInSync() {
    if (inSync_) syncedVersion_ = transform()->version();
}

bool Collider2D::WantsNotices() {
    GameObject* own = gameObject();
    GameObject* bodyObject = host_ ? host_->gameObject() : nullptr;
    if (bodyObject == own) bodyObject = nullptr;
    // Components only come and go at the end of the list or in whole: size and the last one's
    // creation order tell when the answer may have changed.
    auto [ownSize, ownLast] = stampOf(own);
    auto [bodySize, bodyLast] = stampOf(bodyObject);
    // Both sizes share one word: 3 own components and 2 on the body's object give 3 + 2 · 2^32.
    // The multiplier below keeps equal creation orders from cancelling out in the XOR.
    std::uint64_t size = ownSize | (bodySize << 32);
    std::uint64_t last = ownLast ^ (bodyLast * 0x9E3779B97F4A7C15ull);
    if (size != stampSize_ || last != stampLast_) {
        stampSize_ = size;
        stampLast_ = last;
        wantsNotices_ = hasHandler(own) || hasHandler(bodyObject);
    }
    return wantsNotices_;
}

// Box2D's point test is false for edges, so a collider made only of edges contains no point.
// Fixtures on a disabled body are skipped.
bool Collider2D::OverlapPoint(Vec2 p) const {
    if (!p.isFinite()) return false;
    for (PhysicsFixture* f : fixtures_) {
        b2Fixture* fx = ToB2(f);
        if (fx->GetBody()->IsEnabled() && fx->TestPoint(ToB2(p))) return true;
    }
    return false;
}

void Collider2D::SetDensity(float density) {
    if (!std::isfinite(density) || density < 0) {
        Log::Error("The density of the " + describe() + " must be zero or more; it is ignored.");
        return;
    }
    // Box2D does not update a body's mass when a fixture's density changes, hence the ApplyMass
    // call at the end.
    density_ = density;
    for (PhysicsFixture* f : fixtures_) ToB2(f)->SetDensity(density);
    if (host_) host_->ApplyMass();
}

// Bad values are ignored without a log entry. The field is kept beside the fixtures' copies
// because Rebuild makes new fixtures from it.
void Collider2D::SetFriction(float friction) {
    if (!std::isfinite(friction) || friction < 0) return;
    friction_ = friction;
    for (PhysicsFixture* f : fixtures_) ToB2(f)->SetFriction(friction);
}

void Collider2D::SetBounciness(float bounciness) {
    if (!std::isfinite(bounciness) || bounciness < 0) return;
    bounciness_ = bounciness;
    for (PhysicsFixture* f : fixtures_) ToB2(f)->SetRestitution(bounciness);
}

void Collider2D::SetIsTrigger(bool trigger) {
    isTrigger_ = trigger;
    for (PhysicsFixture* f : fixtures_) ToB2(f)->SetSensor(trigger);
}

void Collider2D::SetOffset(Vec2 offset) {
    if (!offset.isFinite()) {
        Log::Error("A non-finite offset for the " + describe() + " is ignored.");
        return;
    }
    // The offset is part of the geometry, so it needs new fixtures, unlike density, friction or
    // bounciness, which are changed in place.
    offset_ = offset;
    ShapeChanged();
}

}  // namespace Engine
