/*
 * Works out a rect from its parent's rect, its anchors, pivot and size delta, and writes the
 * resulting place to the transform's local position. Sizes are computed on demand by following the
 * parents up to a root, whose size is set directly. The setters first take in moves made straight
 * on the transform, then change their fields, then apply the result. The last applied local
 * position and parent are remembered, which is how such outside moves are noticed.
 */
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

void RectTransform::Describe(TypeBuilder& t) {
    t.Property("anchorMin", &RectTransform::SetAnchorMin)
        .Property("anchorMax", &RectTransform::SetAnchorMax)
        .Property("pivot", &RectTransform::SetPivot)
        .Property("anchoredPosition", &RectTransform::SetAnchoredPosition)
        .Property("sizeDelta", &RectTransform::SetSizeDelta)
        .Custom<RectTransform>("stretch", [](RectTransform& r, const Json& j, FieldContext&) {
            if (j.get<bool>()) r.Stretch();
        });
}

RectTransform* RectOf(GameObject* object) { return object ? object->GetComponent<RectTransform>() : nullptr; }

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform() ? transform()->parent() : nullptr;
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

void RectTransform::NoteChange(Vec2& field, Vec2 value) {
    if (field == value) return;
    field = value;
    if (transform()) transform()->NoteTreeChange();
}

Vec2 RectTransform::ParentSize() const {
    RectTransform* p = parentRect();
    return p ? p->size() : Vec2{};
}

Rect RectTransform::ParentRect() const {
    RectTransform* p = parentRect();
    return p ? p->rect() : Rect{};
}

// The origin is the pivot. Under a parent 800 wide, anchors at 0.25 and 0.75 with a size delta of
// -20 give 400 - 20 = 380, and a centred pivot puts the left edge at -190.
Rect RectTransform::rect() const {
    Vec2 s = isRoot() ? rootSize_ : (anchorMax_ - anchorMin_).scaled(ParentSize()) + sizeDelta_;
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

// The point in the parent's space from which the anchored position is measured: the pivot's
// fraction of the way between the two anchors.
Vec2 RectTransform::AnchorReference() const {
    if (isRoot()) return {};
    Rect pr = ParentRect();
    Vec2 lo = pr.min() + anchorMin_.scaled(pr.size());
    Vec2 hi = pr.min() + anchorMax_.scaled(pr.size());
    return {lo.x + (hi.x - lo.x) * pivot_.x, lo.y + (hi.y - lo.y) * pivot_.y};
}

void RectTransform::SyncFromTransform() const {
    // Until the first Apply there is no written position to compare with, so the anchored position
    // is left alone.
    if (!applied_ || isRoot() || !transform()) return;
    const Transform* t = transform();
    if (t->parent() != appliedParent_ || !(t->localPosition() == appliedLocal_)) {
        anchoredPosition_ = t->localPosition() - AnchorReference();
        appliedLocal_ = t->localPosition();
        appliedParent_ = t->parent();
    }
}

Vec2 RectTransform::anchoredPosition() const {
    SyncFromTransform();
    return anchoredPosition_;
}

void RectTransform::Apply() {
    if (!transform() || isRoot()) return;
    SyncFromTransform();
    Vec2 local = AnchorReference() + anchoredPosition_;
    transform()->SetLocalPosition(local);
    appliedLocal_ = local;
    appliedParent_ = transform()->parent();
    applied_ = true;
}

// Children take their place from this rect's size and pivot, so they are applied again too. The
// descent stops at a child without a RectTransform.
void RectTransform::ApplyTree() {
    Apply();
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i)
        if (auto* r = t->GetChild(i)->gameObject()->GetComponent<RectTransform>()) r->ApplyTree();
}

void RectTransform::SetAnchorMin(Vec2 v) {
    // Syncing has to come first: an outside move must be converted with the anchors it was made
    // under, not the new ones. The other setters keep the same order.
    SyncFromTransform();
    NoteChange(anchorMin_, v);
    ApplyTree();
}
void RectTransform::SetAnchorMax(Vec2 v) {
    SyncFromTransform();
    NoteChange(anchorMax_, v);
    ApplyTree();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    SyncFromTransform();
    NoteChange(anchorMin_, min);
    NoteChange(anchorMax_, max);
    ApplyTree();
}
void RectTransform::SetPivot(Vec2 v) {
    SyncFromTransform();
    NoteChange(pivot_, v);
    ApplyTree();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
    SyncFromTransform();
    anchoredPosition_ = v;
    // Moving changes neither size nor pivot, so the children's local positions still hold and the
    // subtree is not walked.
    Apply();
}
void RectTransform::SetSizeDelta(Vec2 v) {
    SyncFromTransform();
    NoteChange(sizeDelta_, v);
    ApplyTree();
}

Vec2 RectTransform::offsetMin() const {
    Vec2 s = sizeDelta_;
    return anchoredPosition() - s.scaled(pivot_);
}
Vec2 RectTransform::offsetMax() const {
    Vec2 s = sizeDelta_;
    return anchoredPosition() + s.scaled(Vec2{1, 1} - pivot_);
}

// The inverse of offsetMin and offsetMax: 10 and 110 with a centred pivot give a size delta of 100
// and a position of 10 + 50 = 60. The size delta is set first because the position is computed
// from it.
void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
    SyncFromTransform();
    NoteChange(sizeDelta_, max - min);
    anchoredPosition_ = min + sizeDelta_.scaled(pivot_);
    ApplyTree();
}

// The anchors' span already gives part of the size, and the delta makes up the rest: a size of 300
// across a span of 800 needs -500.
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Vec2 span = (anchorMax_ - anchorMin_).scaled(ParentSize());
    Vec2 d = sizeDelta_;
    if (axis == 0) d.x = size - span.x;
    else d.y = size - span.y;
    SetSizeDelta(d);
}

void RectTransform::Stretch() {
    SyncFromTransform();
    NoteChange(anchorMin_, {0, 0});
    NoteChange(anchorMax_, {1, 1});
    NoteChange(sizeDelta_, {0, 0});
    anchoredPosition_ = {0, 0};
    ApplyTree();
}

void RectTransform::SetRootSize(Vec2 size) {
    if (rootSize_ == size) return;
    rootSize_ = size;
    if (transform()) transform()->NoteTreeChange();
    Transform* t = transform();
    // Apply does nothing on a root, so the new size is passed on from its children downwards.
    for (int i = 0; i < t->childCount(); ++i)
        if (auto* r = t->GetChild(i)->gameObject()->GetComponent<RectTransform>()) r->ApplyTree();
}

// Corners run from (x, y) along the width first, then around the rect.
void RectTransform::GetWorldCorners(Vec2 out[4]) const {
    Rect r = rect();
    const Transform* t = transform();
    out[0] = t->TransformPoint({r.x, r.y});
    out[1] = t->TransformPoint({r.x + r.width, r.y});
    out[2] = t->TransformPoint({r.x + r.width, r.y + r.height});
    out[3] = t->TransformPoint({r.x, r.y + r.height});
}

Vec2 RectTransform::ScreenToLocal(Vec2 screen) const { return transform()->InverseTransformPoint(screen); }

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 s = transform()->lossyScale();
    // A scale of zero has no inverse, and a rect flattened that way covers no point.
    if (s.x == 0 || s.y == 0) return false;
    return rect().contains(ScreenToLocal(screen));
}

void RectTransform::SetParent(RectTransform* parent, bool worldPositionStays) {
    // Takes in any move made under the old parent before that parent is replaced.
    SyncFromTransform();
    transform()->SetParent(parent ? parent->transform() : nullptr, worldPositionStays);
    if (worldPositionStays) {
        SyncFromTransform();  // the transform kept the screen place; the anchored position follows it
    } else {
        // Recording the new parent and position as already applied stops the sync inside Apply
        // from deriving a different anchored position.
        appliedParent_ = transform()->parent();  // keep the anchored position in the new parent
        appliedLocal_ = transform()->localPosition();
        Apply();
    }
}

}  // namespace Engine::UI
