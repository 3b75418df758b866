#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class GameObject;

// Position, rotation (degrees, counter-clockwise) and scale of an object, relative to its parent.
// A transform owns its children; the scene owns the roots.
class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    ~Transform();

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Finds a descendant by a "/"-separated path of names.
    Transform* Find(const std::string& path) const;
    bool IsChildOf(const Transform* ancestor) const;

    // Re-parents; keeps the world pose when worldPositionStays is true. A null parent makes it a root.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    Vec2 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    Vec2 localScale() const { return localScale_; }
    void SetLocalPosition(Vec2 p);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vec2 s);

    Vec2 position() const;
    float rotation() const;
    Vec2 lossyScale() const;
    void SetPosition(Vec2 p);
    void SetRotation(float degrees);
    void SetPositionAndRotation(Vec2 p, float degrees);
    void Translate(Vec2 delta) { SetPosition(position() + delta); }

    const Affine2& localToWorld() const;
    Affine2 worldToLocal() const { return localToWorld().inverse(); }
    Vec2 TransformPoint(Vec2 local) const { return localToWorld().apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return worldToLocal().apply(world); }
    Vec2 TransformDirection(Vec2 local) const { return Vec2::Rotate(local, rotation()); }
    Vec2 InverseTransformDirection(Vec2 world) const { return Vec2::Rotate(world, -rotation()); }
    Vec2 right() const { return TransformDirection({1, 0}); }
    Vec2 up() const { return TransformDirection({0, 1}); }

    // Bumped whenever this transform or an ancestor moves; lets caches (physics, renderers) notice.
    std::uint64_t version() const { return version_; }
    // Of a root: bumped whenever something in its tree really moves, is re-parented, re-ordered,
    // (de)activated or removed, or says it changed (NoteTreeChange). Lets a tree's layout be skipped
    // while nothing in it changed.
    std::uint64_t treeVersion() const { return treeVersion_; }
    // Tells the root that something in its tree that a layout reads has changed.
    void NoteTreeChange();

private:
    friend class GameObject;
    friend class Scene;
    void MarkDirty();

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    Vec2 localPosition_{};
    float localRotation_ = 0;
    Vec2 localScale_{1, 1};
    mutable Affine2 world_{};
    mutable bool dirty_ = true;
    std::uint64_t version_ = 0;
    std::uint64_t treeVersion_ = 0;
};

}  // namespace Engine
