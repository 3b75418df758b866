/*
 * Arranges the active child rects of an object in a line or a grid. Each Arrange collects the
 * children, measures the space they need, resizes the own rect if it is to fit them, and then
 * reads the own size again before aligning the content. Positions are worked out from the top-left
 * with y downwards, and Place turns them into anchors, size and anchored position. Enabling and
 * disabling keep a shared list of groups up to date, with listed_ recording whether this one is in
 * it.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/LiveList.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

namespace {
// Indexed by the numeric value of TextAnchor, so the order here must match the enumerators.
constexpr const char* kAnchorNames[] = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                        "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};
}

TextAnchor TextAnchorFromName(const std::string& name, TextAnchor fallback) {
    for (int i = 0; i < 9; ++i)
        if (name == kAnchorNames[i]) return static_cast<TextAnchor>(i);
    Log::Warning("The alignment " + name + " is unknown; " + kAnchorNames[static_cast<int>(fallback)] + " is used.");
    return fallback;
}

// The enumerators run row by row, three to a row: LowerCenter is 7, so 7 % 3 = 1 gives 0.5 across
// and 7 / 3 = 2 gives 1 down.
float AnchorFractionX(TextAnchor a) { return (static_cast<int>(a) % 3) * 0.5f; }
float AnchorFractionY(TextAnchor a) { return (static_cast<int>(a) / 3) * 0.5f; }

void from_json(const Json& j, Padding& p) {
    // A single number sets all four sides.
    if (j.is_number()) {
        float v = j.get<float>();
        p = {v, v, v, v};
    } else if (j.is_array() && j.size() == 4) {
        p = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    } else {
        throw Json::type_error::create(302, "padding needs [left, right, top, bottom]", &j);
    }
}

LayoutGroup::~LayoutGroup() {
    // Its object is being torn down: only the list is left.
    if (listed_) LiveList<LayoutGroup>::Remove(this);
}

const std::vector<LayoutGroup*>& LayoutGroup::active() { return LiveList<LayoutGroup>::items(); }

void LayoutGroup::OnEnable() {
    if (transform()) transform()->NoteTreeChange();
    if (listed_) return;
    LiveList<LayoutGroup>::Add(this);
    listed_ = true;
}

void LayoutGroup::OnDisable() {
    if (transform()) transform()->NoteTreeChange();
    if (!listed_) return;
    LiveList<LayoutGroup>::Remove(this);
    listed_ = false;
}

void LayoutGroup::Describe(TypeBuilder& t) {
    t.Field("padding", &LayoutGroup::padding)
        .Field("fitContent", &LayoutGroup::fitContent)
        .Custom<LayoutGroup>("childAlignment", [](LayoutGroup& g, const Json& j, FieldContext&) {
            // The present alignment is the fallback, so an unknown name leaves it as it was.
            g.childAlignment = TextAnchorFromName(j.get<std::string>(), g.childAlignment);
        });
}

RectTransform* LayoutGroup::Own() const { return GetComponent<RectTransform>(); }

// Returned in sibling order, which is the order of layout. Inactive children and those without a
// RectTransform take up no space.
std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        GameObject* c = t->GetChild(i)->gameObject();
        if (!c->activeSelf()) continue;
        if (auto* r = c->GetComponent<RectTransform>()) out.push_back(r);
    }
    return out;
}

// Anchored positions count upwards from the parent's top-left corner and refer to the child's
// pivot. A 100 by 40 child with a centred pivot placed at (10, 20) gets x = 10 + 50 = 60 and y =
// -(20 + 20) = -40.
void LayoutGroup::Place(RectTransform& child, float x, float y, Vec2 size) {
    Vec2 p = child.pivot();
    // With both anchors on one point the size delta is the whole size. The setters for anchors and
    // size reapply the child's subtree, so values that already match are not written again.
    if (!(child.anchorMin() == Vec2{0, 1}) || !(child.anchorMax() == Vec2{0, 1})) child.SetAnchors({0, 1}, {0, 1});
    if (!(child.sizeDelta() == size)) child.SetSizeDelta(size);
    Vec2 pos{x + p.x * size.x, -(y + (1 - p.y) * size.y)};
    if (!(child.anchoredPosition() == pos)) child.SetAnchoredPosition(pos);
}

void VerticalLayoutGroup::Describe(TypeBuilder& t) {
    LayoutGroup::Describe(t);
    t.Field("spacing", &VerticalLayoutGroup::spacing).Field("childControlWidth", &VerticalLayoutGroup::childControlWidth);
}

void VerticalLayoutGroup::Arrange() { ArrangeLine(1, spacing, childControlWidth); }

void HorizontalLayoutGroup::Describe(TypeBuilder& t) {
    LayoutGroup::Describe(t);
    t.Field("spacing", &HorizontalLayoutGroup::spacing).Field("childControlHeight", &HorizontalLayoutGroup::childControlHeight);
}

void HorizontalLayoutGroup::Arrange() { ArrangeLine(0, spacing, childControlHeight); }

// Example for a column: heights 30 and 50, spacing 10 and padding 5 at both ends make a total of
// 100. In a rect 200 high with middle alignment the first child starts at 5 + 100 * 0.5 = 55 and
// the second at 55 + 30 + 10 = 95.
void LayoutGroup::ArrangeLine(int axis, float spacing, bool stretchAcross) {
    RectTransform* own = Own();
    if (!own) return;
    auto kids = Children();
    const int across = 1 - axis;
    auto along = [axis](Vec2 v) { return axis == 0 ? v.x : v.y; };
    auto acrossOf = [across](Vec2 v) { return across == 0 ? v.x : v.y; };
    // Padding before and after each axis, in the layout's own top-left, y-downwards terms.
    const float before[2] = {padding.left, padding.top}, after[2] = {padding.right, padding.bottom};
    const float fraction[2] = {AnchorFractionX(childAlignment), AnchorFractionY(childAlignment)};

    float total = before[axis] + after[axis];
    for (size_t i = 0; i < kids.size(); ++i) total += along(kids[i]->size()) + (i > 0 ? spacing : 0);
    // The tolerance keeps rounding differences from resizing the rect on every pass.
    if (fitContent && std::fabs(along(own->size()) - total) > 0.01f) own->SetSizeWithCurrentAnchors(axis, total);
    Vec2 area = own->size();
    float inner = acrossOf(area) - before[across] - after[across];
    // Content longer than the rect leaves no spare room, so it starts at the leading padding and
    // runs past the far edge.
    float cursor = before[axis] + std::max(0.0f, along(area) - total) * fraction[axis];
    for (auto* k : kids) {
        Vec2 s = k->size();
        // The conditional picks a component of s to assign to; the side offset below then comes
        // out as just the leading padding.
        if (stretchAcross) (across == 0 ? s.x : s.y) = inner;
        float side = before[across] + (inner - acrossOf(s)) * fraction[across];
        if (axis == 0) Place(*k, cursor, side, s);
        else Place(*k, side, cursor, s);
        cursor += along(s) + spacing;
    }
}

void GridLayoutGroup::Describe(TypeBuilder& t) {
    LayoutGroup::Describe(t);
    t.Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("constraintCount", &GridLayoutGroup::constraintCount)
        .Custom<GridLayoutGroup>("constraint", [](GridLayoutGroup& g, const Json& j, FieldContext&) {
            std::string s = j.get<std::string>();
            if (s == "FixedColumnCount") g.constraint = GridConstraint::FixedColumnCount;
            else if (s == "FixedRowCount") g.constraint = GridConstraint::FixedRowCount;
            else if (s == "Flexible") g.constraint = GridConstraint::Flexible;
            else Log::Warning("The grid constraint " + s + " is unknown; Flexible is used.");
        });
}

// Both outputs are set, with at least one column so that callers can divide by it. Seven children
// in three fixed rows need (7 + 2) / 3 = 3 columns.
void GridLayoutGroup::GridShape(int n, int& columns, int& rows) const {
    int count = std::max(1, constraintCount);
    if (constraint == GridConstraint::FixedColumnCount) {
        columns = count;
    } else if (constraint == GridConstraint::FixedRowCount) {
        int r = count;
        columns = std::max(1, (n + r - 1) / r);
    } else {
        RectTransform* own = Own();
        float w = own ? own->size().x - padding.left - padding.right : cellSize.x;
        // A row has one gap fewer than cells, so one spacing is added to the width before
        // dividing: 320 wide with cells of 100 and gaps of 10 gives 330 / 110 = 3. The small
        // addition keeps rounding from losing a column that fits exactly.
        columns = std::max(1, static_cast<int>(std::floor((w + spacing.x + 0.001f) / (cellSize.x + spacing.x))));
    }
    rows = n > 0 ? (n + columns - 1) / columns : 0;
}

void GridLayoutGroup::Arrange() {
    RectTransform* own = Own();
    if (!own) return;
    auto kids = Children();
    int n = static_cast<int>(kids.size()), cols = 1, rows = 0;
    GridShape(n, cols, rows);
    // Only columns that hold a child count towards the block, so two children in a five-column
    // grid are aligned as a block two cells wide.
    int usedCols = std::min(cols, std::max(1, n));
    float blockW = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
    float blockH = rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
    float totalH = blockH + padding.top + padding.bottom;
    // Only the height is fitted; the width, from which a flexible grid took its columns, stays the
    // same.
    if (fitContent && std::fabs(own->size().y - totalH) > 0.01f) own->SetSizeWithCurrentAnchors(1, totalH);
    Vec2 area = own->size();
    float x0 = padding.left + std::max(0.0f, area.x - padding.left - padding.right - blockW) * AnchorFractionX(childAlignment);
    float y0 = padding.top + std::max(0.0f, area.y - padding.top - padding.bottom - blockH) * AnchorFractionY(childAlignment);
    for (int i = 0; i < n; ++i) {
        int c = i % cols, r = i / cols;
        Place(*kids[static_cast<size_t>(i)], x0 + c * (cellSize.x + spacing.x), y0 + r * (cellSize.y + spacing.y), cellSize);
    }
}

}  // namespace Engine::UI
