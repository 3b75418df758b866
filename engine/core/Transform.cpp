/*
 * Holds the object tree and each object's pose relative to its parent. Setters write local values
 * and mark the whole subtree stale; localToWorld rebuilds a matrix when it is next asked for,
 * going up through the parents as far as needed. World setters convert into the parent's space and
 * then use the local ones. Two counters report changes: version_ on every transform marked stale,
 * and treeVersion_ on the root alone.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Engine {

Transform::~Transform() {
    // Children go first, deepest first, so that no child outlives the parent it points to.
    while (!children_.empty()) children_.pop_back();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)]->transform();
}

// A linear search among the siblings, so the cost grows with their number. Roots have no parent
// list and ask their scene instead.
int Transform::GetSiblingIndex() const {
    if (parent_) {
        for (int i = 0; i < parent_->childCount(); ++i)
            if (parent_->children_[static_cast<size_t>(i)].get() == owner_) return i;
        return 0;
    }
    Scene* s = owner_->scene();
    return s ? s->RootIndex(owner_) : 0;
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        if (Scene* s = owner_->scene()) s->MoveRoot(owner_, index);
        return;
    }
    auto& list = parent_->children_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == owner_; });
    if (it == list.end()) return;
    auto owned = std::move(*it);
    const auto from = it - list.begin();
    list.erase(it);
    // The limit is taken after the removal, so index means the place in the final order: in A, B,
    // C, moving A to 2 gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, std::move(owned));
    if (from != index) NoteTreeChange();
}

// The huge index relies on clamping to land at the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Empty parts are skipped, so "a//b" equals "a/b" and an empty path returns this transform. Among
// children with the same name the first one is taken, and the search does not go back to try
// another.
Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/')) {
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (auto& c : current->children_)
            if (c->name() == part) {
                next = c->transform();
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

// A transform counts as a child of itself; SetParent relies on this to refuse making an object its
// own parent.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("An object cannot be made a child of its own descendant: " + owner_->name() + ".");
        return;
    }
    // The world pose has to be read before parent_ changes, since it is worked out through the old
    // parent.
    Vec2 worldPos = position();
    float worldRot = rotation();
    Vec2 worldScale = lossyScale();
    Scene* scene = owner_->scene();
    NoteTreeChange();  // the tree it leaves

    // Owns the object while it is in neither list. Erasing it from the old list without this would
    // destroy the object, and this transform with it.
    std::unique_ptr<GameObject> owned;
    if (parent_) {
        auto& list = parent_->children_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == owner_; });
        if (it != list.end()) {
            owned = std::move(*it);
            list.erase(it);
        }
    } else if (scene) {
        owned = scene->ReleaseRoot(owner_);
    }
    if (!owned) return;

    if (newParent) {
        parent_ = newParent;
        owner_->SetSceneForRoot(nullptr);
        newParent->children_.push_back(std::move(owned));
    } else {
        parent_ = nullptr;
        if (scene) scene->AdoptRoot(std::move(owned));
        else owned.release();  // cannot happen for a live object: every root has a scene
    }

    if (worldPositionStays) {
        if (parent_) {
            Vec2 ps = parent_->lossyScale();
            localPosition_ = parent_->InverseTransformPoint(worldPos);
            localRotation_ = worldRot - parent_->rotation();
            // World scale is divided by the parent's on each axis: 6 under a parent of 2 becomes
            // 3. An axis where the parent's scale is 0 cannot be divided and takes the world value
            // as it is.
            localScale_ = {ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y};
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    // Needed even when the local values stay as they were, because the new parent changes every
    // world matrix in the subtree.
    MarkDirty();
    NoteTreeChange();  // the tree it joins
    owner_->UpdateActiveState(true);
}

void Transform::SetLocalPosition(Vec2 p) {
    // Compared before the write. Setting an equal value still bumps version_ through MarkDirty,
    // but leaves treeVersion_ alone so that a layout can be skipped.
    const bool moved = !(localPosition_ == p);
    localPosition_ = p;
    MarkDirty();
    if (moved) NoteTreeChange();
}
void Transform::SetLocalRotation(float degrees) {
    const bool moved = localRotation_ != degrees;
    localRotation_ = degrees;
    MarkDirty();
    if (moved) NoteTreeChange();
}
void Transform::SetLocalScale(Vec2 s) {
    const bool moved = !(localScale_ == s);
    localScale_ = s;
    MarkDirty();
    if (moved) NoteTreeChange();
}

Vec2 Transform::position() const { return {localToWorld().tx, localToWorld().ty}; }
float Transform::rotation() const { return parent_ ? parent_->rotation() + localRotation_ : localRotation_; }
// A plain product of scales per axis that takes no account of rotation, so skew from a rotated,
// unevenly scaled parent does not show in it.
Vec2 Transform::lossyScale() const { return parent_ ? parent_->lossyScale().scaled(localScale_) : localScale_; }

void Transform::SetPosition(Vec2 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
void Transform::SetRotation(float degrees) {
    SetLocalRotation(parent_ ? degrees - parent_->rotation() : degrees);
}
void Transform::SetPositionAndRotation(Vec2 p, float degrees) {
    SetPosition(p);
    SetRotation(degrees);
}

const Affine2& Transform::localToWorld() const {
    // A clean matrix can be trusted because MarkDirty reaches all descendants: no clean child is
    // left under a parent that has changed.
    if (dirty_) {
        Affine2 local = Affine2::TRS(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? parent_->localToWorld() * local : local;
        dirty_ = false;
    }
    return world_;
}

void Transform::NoteTreeChange() {
    // Only the topmost transform is counted up, so when the parent changes this must be called
    // once before and once after to reach both trees.
    Transform* root = this;
    while (root->parent_) root = root->parent_;
    ++root->treeVersion_;
}

void Transform::MarkDirty() {
    dirty_ = true;
    ++version_;
    for (auto& c : children_) c->transform()->MarkDirty();
}

}  // namespace Engine
