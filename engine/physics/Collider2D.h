#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsTypes.h"

namespace Engine {

class TypeBuilder;
struct PhysicsBody;
struct PhysicsFixture;

// One primitive of a collider, in the frame of the body that carries it (world units, scale applied).
struct PhysicsShape {
    enum class Kind { Circle, Polygon, Edges };
    Kind kind = Kind::Circle;
    Vec2 center;               // circle centre
    float radius = 0;          // circle radius
    std::vector<Vec2> points;  // convex polygon (3 to 8, counter-clockwise) or an open chain of edges
};

// Base of the colliders. A collider joins the nearest simulated Rigidbody2D on its object or its
// parents; without one it is static where its object stands. Transform scale is baked into the shape.
class Collider2D : public Component {
public:
    ~Collider2D() override;
    static void Describe(TypeBuilder& t);

    float density() const { return density_; }  // kg per unit² (default 1), used with useAutoMass
    void SetDensity(float density);
    float friction() const { return friction_; }  // 0.. (default 0.4), mixed as sqrt(a·b)
    void SetFriction(float friction);
    float bounciness() const { return bounciness_; }  // restitution 0..1 (default 0), the larger wins
    void SetBounciness(float bounciness);
    bool isTrigger() const { return isTrigger_; }  // senses overlaps, never pushes
    void SetIsTrigger(bool trigger);
    Vec2 offset() const { return offset_; }  // in the object's local units (default 0, 0)
    void SetOffset(Vec2 offset);

    // The body this collider belongs to, or null for a static collider.
    Rigidbody2D* attachedRigidbody() const { return host_; }
    // True when the point (world) lies inside this collider's shape.
    bool OverlapPoint(Vec2 worldPoint) const;
    // Whether the collider made any shape (false while disabled, or rejected for bad size or scale).
    bool hasShapes() const { return !fixtures_.empty(); }

    void OnEnable() override;
    void OnDisable() override;

    // Physics internals.
    // Adds this collider's primitives (in the body frame given by toBody) to out; false when the
    // size is unusable (the reason is logged).
    virtual bool BuildShapes(const Affine2& toBody, std::vector<PhysicsShape>& out) const = 0;
    void Rebuild();
    void RemoveFixtures(bool bodyGone);
    void SyncFromTransform();
    void NoteInSync() { inSync_ = syncedVersion_ == transform()->version(); }
    void KeepInSync();
    std::uint64_t syncedVersion() const { return syncedVersion_; }
    void ForgetWorld();
    bool WantsNotices();
    int cachedLayer() const { return layer_; }
    const std::vector<PhysicsFixture*>& fixtures() const { return fixtures_; }
    void ForgetFixtures() { fixtures_.clear(); }

protected:
    // Called by subclasses when their geometry changed.
    void ShapeChanged();
    // The scale parts of a body-frame matrix: rejects zero and non-finite ones (logged).
    bool CheckScale(const Affine2& toBody) const;
    std::string describe() const;

private:
    Rigidbody2D* FindBody() const;
    Affine2 ComputeToBody(Rigidbody2D* host) const;

    std::vector<PhysicsFixture*> fixtures_;
    PhysicsBody* ownBody_ = nullptr;  // the static body of a collider without a Rigidbody2D
    Rigidbody2D* host_ = nullptr;
    Affine2 toBody_{};
    std::uint64_t syncedVersion_ = ~0ull;
    int layer_ = 0;
    bool registered_ = false;
    bool inSync_ = false;
    std::uint64_t stampSize_ = ~0ull, stampLast_ = ~0ull;
    bool wantsNotices_ = false;

    float density_ = 1;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    bool isTrigger_ = false;
    Vec2 offset_;
};

}  // namespace Engine
