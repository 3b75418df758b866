#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine::UI {

// The rectangle of an interface element, laid out inside its parent's rectangle.
// Units are canvas units (reference pixels); the canvas scales them to screen pixels. The element's
// transform holds the pivot's position in the parent's space, so world positions of interface
// objects are screen pixels (origin bottom-left, y up) and ordinary transform tweens work on them.
// Moving the transform directly (a world tween, a re-parent) is picked up: anchoredPosition follows.
class RectTransform : public Component {
public:
    static void Describe(TypeBuilder& t);

    Vec2 anchorMin() const { return anchorMin_; }          // fraction of the parent rect, (0,0) bottom-left; default centre
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }                  // fraction of the own rect; default centre
    Vec2 anchoredPosition() const;                         // pivot relative to the anchors' reference point
    Vec2 sizeDelta() const { return sizeDelta_; }          // size beyond the anchors' span; default 100 x 100
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    // Offsets of the edges from the anchors (left-bottom and right-top), the other form of position+size.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsets(Vec2 min, Vec2 max);
    // Sets the size along one axis (0 x, 1 y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Fills the parent: anchors (0,0)-(1,1), no offsets.
    void Stretch();

    // The rectangle in the element's own space: origin at the pivot.
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    // The four corners in world space (screen pixels): bottom-left, bottom-right, top-right, top-left.
    void GetWorldCorners(Vec2 out[4]) const;
    // Whether a screen point lies inside the rectangle (rotation and scale included).
    bool ContainsScreenPoint(Vec2 screen) const;
    Vec2 ScreenToLocal(Vec2 screen) const;

    RectTransform* parentRect() const;
    // Re-parents; with worldPositionStays the element keeps its place on screen.
    void SetParent(RectTransform* parent, bool worldPositionStays = true);

    // Writes the pivot position into the transform, and again for every child rect (their parent changed).
    void Apply();
    void ApplyTree();
    // Set by the canvas on its own rect: the size it spans, ignoring anchors.
    void SetRootSize(Vec2 size);
    bool isRoot() const { return rootSize_.x >= 0; }

    void Awake() override { Apply(); }

private:
    Vec2 ParentSize() const;
    Rect ParentRect() const;
    Vec2 AnchorReference() const;  // in the parent's space
    void SyncFromTransform() const;
    // Sets a field of the rect; a real change tells the tree's layout (a size need not move the transform).
    void NoteChange(Vec2& field, Vec2 value);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    mutable Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
    Vec2 rootSize_{-1, -1};
    // What Apply last wrote, to tell our own writes from outside moves.
    mutable Vec2 appliedLocal_{};
    mutable const Transform* appliedParent_ = nullptr;
    mutable bool applied_ = false;
};

// The rect of an object, or null; a convenience for code that holds game objects.
RectTransform* RectOf(GameObject* object);

}  // namespace Engine::UI
