#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine::UI {

class RectTransform;

// Where content sits inside a rect when it does not fill it.
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
TextAnchor TextAnchorFromName(const std::string& name, TextAnchor fallback);
// 0 left/top, 0.5 centre, 1 right/bottom.
float AnchorFractionX(TextAnchor a);
float AnchorFractionY(TextAnchor a);

// Inner margins in canvas units. JSON: [left, right, top, bottom].
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};
void from_json(const Json& j, Padding& p);

// Places the active child rects of its object; run by the interface system each layout pass,
// children's groups before their parents'. Children are anchored at the top-left corner.
class LayoutGroup : public Component {
public:
    static void Describe(TypeBuilder& t);

    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool fitContent = false;  // grow or shrink the own rect along the stacking axis to hold the children

    virtual void Arrange() = 0;

    ~LayoutGroup() override;
    void OnEnable() override;
    void OnDisable() override;
    // Enabled groups in creation order.
    static const std::vector<LayoutGroup*>& active();

protected:
    std::vector<RectTransform*> Children() const;
    RectTransform* Own() const;
    // Places a child so that its top-left corner is at (x, y) from the parent's top-left, y downwards.
    static void Place(RectTransform& child, float x, float y, Vec2 size);
    // Lines the children up one after another along an axis (0: left to right, 1: top to bottom), each
    // stretched across the other axis when asked.
    void ArrangeLine(int axis, float spacing, bool stretchAcross);

private:
    bool listed_ = false;
};

// Stacks children top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
public:
    static void Describe(TypeBuilder& t);
    float spacing = 0;               // canvas units between children
    bool childControlWidth = false;  // stretch every child to the inner width
    void Arrange() override;
};

// Lines children up left to right.
class HorizontalLayoutGroup : public LayoutGroup {
public:
    static void Describe(TypeBuilder& t);
    float spacing = 0;
    bool childControlHeight = false;  // stretch every child to the inner height
    void Arrange() override;
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Cells of one size, filled row by row from the top-left.
class GridLayoutGroup : public LayoutGroup {
public:
    static void Describe(TypeBuilder& t);
    Vec2 cellSize{100, 100};  // canvas units
    Vec2 spacing{0, 0};
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;  // columns or rows for the fixed constraints
    void Arrange() override;
    // Columns and rows the grid uses for n children.
    void GridShape(int n, int& columns, int& rows) const;
};

}  // namespace Engine::UI
