/*
 * Checks where rects end up: anchoring at several screen sizes, canvas scaling, reparenting, the
 * grid, vertical and horizontal groups, and image aspect. Tests build a small tree with MakeRect,
 * run a layout pass or some frames, then compare corners with hand-computed numbers. The last
 * tests cover the pass itself: inner groups are sized before the outer ones stack them, a disabled
 * canvas is skipped, and a still canvas is not arranged again. Unless a test changes the screen,
 * the expected places are those of a 1080 x 1920 screen at scale 1.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "tests/engine/ui/UiTest.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

class LayoutTest : public Testing::UiTest {};

// Corner 0 is the lower left and corner 2 the upper right, which together fix an unrotated rect.
// The name in the message tells which element failed.
void ExpectCorners(RectTransform* r, Vec2 lo, Vec2 hi) {
    Vec2 c[4];
    r->GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, lo.x, 0.01f) << r->gameObject()->name();
    EXPECT_NEAR(c[0].y, lo.y, 0.01f) << r->gameObject()->name();
    EXPECT_NEAR(c[2].x, hi.x, 0.01f) << r->gameObject()->name();
    EXPECT_NEAR(c[2].y, hi.y, 0.01f) << r->gameObject()->name();
}

TEST_F(LayoutTest, AnchoredRectsFollowTheScreenAtTwoSizes) {
    Canvas* canvas = MakeCanvas();
    GameObject* root = canvas->gameObject();
    // A badge in the top-right corner, a panel over the bottom half, a box centred in the panel.
    RectTransform* badge = MakeRect(root, "Badge", {1, 1}, {1, 1}, {1, 1}, {200, 100}, {-20, -40});
    RectTransform* panel = MakeRect(root, "Panel", {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0});
    RectTransform* box = MakeRect(panel->gameObject(), "Box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 200}, {0, 50});

    struct Case {
        float w, h, scale;
    };
    // The reference portrait screen at half size, then a taller phone at full width (width is matched).
    for (Case c : {Case{540, 960, 0.5f}, Case{1080, 2340, 1.0f}}) {
        SetScreen(c.w, c.h);
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
        float s = c.scale;
        // The size and the offset both scale. At 540 x 960 and scale 0.5 the badge spans x 430 to
        // 530 and y 890 to 940.
        ExpectCorners(badge, {c.w - 220 * s, c.h - 140 * s}, {c.w - 20 * s, c.h - 40 * s});
        ExpectCorners(panel, {0, 0}, {c.w, c.h / 2});
        // The box hangs from the panel's centre, a quarter of the screen up. At 540 x 960 that is
        // y = 240 + 25, so it spans 215 to 315.
        ExpectCorners(box, {c.w / 2 - 150 * s, c.h / 4 + 50 * s - 100 * s}, {c.w / 2 + 150 * s, c.h / 4 + 50 * s + 100 * s});
        // Size is in canvas units, before scaling: 480 pixels at scale 0.5 are 960 units.
        EXPECT_NEAR(panel->size().y, c.h / 2 / s, 0.01f);
    }
}

TEST_F(LayoutTest, MatchModesPickTheScale) {
    Canvas* canvas = MakeCanvas();
    canvas->match = 1;
    // Only the height counts: 960 / 1920 = 0.5.
    EXPECT_FLOAT_EQ(canvas->ScaleFactorFor({1080, 960}), 0.5f);  // height matched
    canvas->match = 0.5f;
    // sqrt(2 * 0.5) = 1, whereas a plain average of the two ratios would give 1.25.
    EXPECT_NEAR(canvas->ScaleFactorFor({2160, 960}), 1.0f, 1e-5f);  // log-space middle of 2 and 0.5
    canvas->matchMode = ScreenMatchMode::Expand;
    // Expand takes the smaller ratio: 1920 / 1080 = 1.78 for the width, 1080 / 1920 = 0.5625 for
    // the height.
    EXPECT_FLOAT_EQ(canvas->ScaleFactorFor({1920, 1080}), 0.5625f);  // a landscape window shows the whole portrait area
    canvas->matchMode = ScreenMatchMode::Shrink;
    // Shrink takes the larger of the same two ratios.
    EXPECT_FLOAT_EQ(canvas->ScaleFactorFor({1920, 1080}), 1920.0f / 1080);
    // A size of zero would give a ratio of zero; the result is 1 instead, so dividing by the scale
    // stays possible.
    EXPECT_FLOAT_EQ(canvas->ScaleFactorFor({0, 0}), 1.0f);  // a minimised window changes nothing badly
}

TEST_F(LayoutTest, TransformMovesAndReparentingKeepTheScreenPlace) {
    Canvas* canvas = MakeCanvas();
    RectTransform* left = MakeRect(canvas->gameObject(), "Left", {0, 0}, {0, 0}, {0, 0}, {400, 400}, {100, 100});
    RectTransform* right = MakeRect(canvas->gameObject(), "Right", {1, 1}, {1, 1}, {1, 1}, {400, 400}, {-100, -100});
    RectTransform* item = MakeRect(left->gameObject(), "Item", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 50}, {10, 0});
    Vec2 before = item->transform()->position();
    // With true the screen place is held and the anchored position is recomputed. The item stays
    // at (310, 300), and the new parent's centre is (780, 1620), so it becomes (-470, -1320).
    item->SetParent(right, true);
    EXPECT_NEAR(item->transform()->position().x, before.x, 0.01f);
    EXPECT_NEAR(item->transform()->position().y, before.y, 0.01f);
    // The anchored position now says where it is inside the new parent, and layout keeps it there.
    Vec2 ap = item->anchoredPosition();
    // A layout pass works from the anchored position, so a stale value would pull the item away
    // here.
    ui->Layout();
    EXPECT_EQ(item->anchoredPosition(), ap);
    EXPECT_NEAR(item->transform()->position().x, before.x, 0.01f);

    // A world move (as a tween makes) shows up in the anchored position.
    item->transform()->SetPosition(item->transform()->position() + Vec2{30, 0});
    EXPECT_NEAR(item->anchoredPosition().x, ap.x + 30, 0.01f);
    // With false the anchored value is held instead, so the item moves on the screen: x = -440 is
    // now measured from the centre of the left panel.
    item->SetParent(left, false);
    EXPECT_NEAR(item->anchoredPosition().x, ap.x + 30, 0.01f);  // kept as a value in the new parent
}

TEST_F(LayoutTest, SiblingOrderDecidesDrawingOrder) {
    Canvas* canvas = MakeCanvas();
    RectTransform* a = MakeRect(canvas->gameObject(), "A", {0, 0}, {1, 1}, {0.5f, 0.5f}, {});
    MakeRect(canvas->gameObject(), "B", {0, 0}, {1, 1}, {0.5f, 0.5f}, {});
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 0);
    // A starts at index 0 and B at 1. Moving A to the end gives it index 1, drawn after B.
    a->transform()->SetAsLastSibling();
    EXPECT_EQ(canvas->transform()->GetChild(1)->gameObject()->name(), "A");
}

TEST_F(LayoutTest, GridPlacesCellsRowByRow) {
    Canvas* canvas = MakeCanvas();
    // Anchored at the top left with that corner as its pivot, the grid grows downwards when its
    // height is fitted.
    RectTransform* grid = MakeRect(canvas->gameObject(), "Grid", {0, 1}, {0, 1}, {0, 1}, {500, 0}, {0, 0});
    auto* g = grid->gameObject()->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 80};
    g->spacing = {10, 20};
    g->padding = {5, 5, 7, 7};
    g->constraint = GridConstraint::FixedColumnCount;
    g->constraintCount = 2;
    g->fitContent = true;
    std::vector<RectTransform*> cells;
    // The tiny size and centred anchors are on purpose: the grid has to override both.
    for (int i = 0; i < 5; ++i) cells.push_back(MakeRect(grid->gameObject(), "Cell", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}));
    ui->Layout();
    // Five cells in two columns need three rows, with two gaps between them and 7 of padding at
    // each end: 294.
    EXPECT_FLOAT_EQ(grid->size().y, 7 + 3 * 80 + 2 * 20 + 7);
    for (int i = 0; i < 5; ++i) {
        Vec2 c[4];
        cells[static_cast<size_t>(i)]->GetWorldCorners(c);
        // A column step is 100 + 10 and a row step 80 + 20. The integer division picks the row:
        // cell 3 is in column 1, row 1, so its left is 115 and its top 1813.
        float left = 5 + (i % 2) * 110, top = 1920 - 7 - (i / 2) * 100;
        EXPECT_NEAR(c[3].x, left, 0.01f) << i;
        EXPECT_NEAR(c[3].y, top, 0.01f) << i;
        EXPECT_NEAR(c[2].x - c[3].x, 100, 0.01f);
    }
    // Three columns fit a flexible grid 340 wide (3 x 100 + 2 x 10 + padding 10).
    g->constraint = GridConstraint::Flexible;
    int cols = 0, rows = 0;
    // Less the padding of 5 + 5, 320 is left, which three cells and two gaps fill exactly. Five
    // cells then take two rows.
    grid->SetSizeDelta({330, grid->sizeDelta().y});
    g->GridShape(5, cols, rows);
    EXPECT_EQ(cols, 3);
    EXPECT_EQ(rows, 2);
}

TEST_F(LayoutTest, VerticalAndHorizontalGroupsStackWithSpacing) {
    Canvas* canvas = MakeCanvas();
    RectTransform* column = MakeRect(canvas->gameObject(), "Column", {0, 0}, {0, 0}, {0, 0}, {300, 1000});
    auto* v = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    v->spacing = 10;
    // The group sets the children's width, so the rects made 50 wide come out 300 wide below.
    v->childControlWidth = true;
    v->childAlignment = TextAnchor::UpperCenter;
    RectTransform* a = MakeRect(column->gameObject(), "A", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 100});
    RectTransform* b = MakeRect(column->gameObject(), "B", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 40});
    RectTransform* hidden = MakeRect(column->gameObject(), "Hidden", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 500});
    // An inactive child takes neither room nor spacing; its 500 would otherwise shift the stack.
    hidden->gameObject()->SetActive(false);
    ui->Layout();
    ExpectCorners(a, {0, 900}, {300, 1000});
    // A takes the top 100, then comes the gap of 10, so B's top is 1000 - 100 - 10 = 890.
    ExpectCorners(b, {0, 850}, {300, 890});

    RectTransform* row = MakeRect(canvas->gameObject(), "Row", {0, 0}, {0, 0}, {0, 0}, {0, 60});
    auto* h = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 5;
    h->padding = {10, 10, 0, 0};
    h->fitContent = true;
    MakeRect(row->gameObject(), "X", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, 60});
    RectTransform* y = MakeRect(row->gameObject(), "Y", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {70, 60});
    ui->Layout();
    EXPECT_FLOAT_EQ(row->size().x, 10 + 30 + 5 + 70 + 10);
    // Y starts after the left padding, X and one gap: 10 + 30 + 5 = 45.
    ExpectCorners(y, {45, 0}, {115, 60});
}

TEST_F(LayoutTest, ImagesKeepTheirAspectAndTakeTheirNativeSize) {
    Canvas* canvas = MakeCanvas();
    RectTransform* r = MakeRect(canvas->gameObject(), "Picture", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300});
    auto* img = r->gameObject()->AddComponent<UI::Image>();
    // Both namespaces are open and each has an Image, so the name is qualified: the engine's holds
    // pixels, the interface's draws a sprite.
    img->SetSprite(Sprite::Create(Texture::FromImage(Engine::Image(200, 100, {255, 0, 0, 255})), {}, {0.5f, 0.5f}, 100));
    // The rect is relative to the pivot, here the centre, so it starts at minus half the size.
    EXPECT_EQ(img->DrawRect(), (Rect{-150, -150, 300, 300}));
    img->preserveAspect = true;
    // The sprite is 2 to 1, so a width of 300 leaves a height of 150, centred between -75 and 75.
    EXPECT_EQ(img->DrawRect(), (Rect{-150, -75, 300, 150}));
    img->SetNativeSize();
    EXPECT_EQ(r->size(), (Vec2{200, 100}));
}

}  // namespace

// Groups that fit their content sit in a column made before them: one pass sizes them before the
// column stacks them; the groups of a switched-off canvas stay as they are.
TEST_F(LayoutTest, InnerGroupsArrangeBeforeOuterOnesInOnePass) {
    Canvas* canvas = MakeCanvas();
    RectTransform* column = MakeRect(canvas->gameObject(), "Column", {0, 0}, {0, 0}, {0, 0}, {300, 1000});
    column->gameObject()->AddComponent<VerticalLayoutGroup>();
    RectTransform* row = MakeRect(column->gameObject(), "Row", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 100});
    row->gameObject()->AddComponent<HorizontalLayoutGroup>()->fitContent = true;
    MakeRect(row->gameObject(), "A", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 100});
    MakeRect(row->gameObject(), "B", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 100});
    RectTransform* below = MakeRect(column->gameObject(), "Below", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 40});
    RectTransform* stack = MakeRect(column->gameObject(), "Stack", {0, 0}, {0, 0}, {0, 0}, {100, 0});
    stack->gameObject()->AddComponent<VerticalLayoutGroup>()->fitContent = true;
    // The stack was made last but goes on top, so the order of creation and the order of stacking
    // differ.
    stack->transform()->SetAsFirstSibling();
    MakeRect(stack->gameObject(), "S1", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 70});
    MakeRect(stack->gameObject(), "S2", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 30});
    ui->Layout();
    // The stack was made with height 0 and becomes 70 + 30 = 100. Had the column stacked first,
    // the row would sit at the top, at 900 to 1000.
    ExpectCorners(stack, {0, 900}, {100, 1000});
    // The row shrinks from 300 to 40 + 40 = 80 while keeping its height of 100.
    ExpectCorners(row, {0, 800}, {80, 900});
    ExpectCorners(below, {0, 760}, {50, 800});

    Canvas* other = MakeCanvas("Other");
    RectTransform* idle = MakeRect(other->gameObject(), "Idle", {0, 0}, {0, 0}, {0, 0}, {0, 60});
    idle->gameObject()->AddComponent<HorizontalLayoutGroup>()->fitContent = true;
    MakeRect(idle->gameObject(), "Cell", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {30, 60});
    other->SetEnabled(false);
    ui->Layout();
    EXPECT_FLOAT_EQ(idle->size().x, 0);
    other->SetEnabled(true);
    ui->Layout();
    // The skipped fit is caught up once the canvas is enabled: the width becomes that of the
    // single cell.
    EXPECT_FLOAT_EQ(idle->size().x, 30);
}

namespace {

// A column that counts its passes.
class CountedColumn : public VerticalLayoutGroup {
public:
    int passes = 0;
    // Counts, then runs the real arrangement, so the places checked in the test are those of an
    // ordinary column.
    void Arrange() override {
        ++passes;
        VerticalLayoutGroup::Arrange();
    }
};

// The frame lays out only what changed: a still canvas is left alone, and every kind of change (a
// size, a move from outside, a child switched off, another screen) lays it out again to the same
// places a full layout gives.
TEST_F(LayoutTest, AStillCanvasIsNotLaidOutAgainUntilSomethingInItChanges) {
    Canvas* canvas = MakeCanvas();
    RectTransform* column = MakeRect(canvas->gameObject(), "Column", {0, 0}, {0, 0}, {0, 0}, {300, 1000});
    auto* counted = column->gameObject()->AddComponent<CountedColumn>();
    RectTransform* a = MakeRect(column->gameObject(), "A", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 100});
    RectTransform* b = MakeRect(column->gameObject(), "B", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 40});
    Canvas* other = MakeCanvas("Other");
    RectTransform* elsewhere = MakeRect(other->gameObject(), "Elsewhere", {0, 0}, {0, 0}, {0, 0}, {10, 10});
    // Lets the new tree settle first, so the count taken below is a steady baseline.
    Frames(2);
    ExpectCorners(b, {0, 860}, {300, 900});
    const int settled = counted->passes;
    Frames(5);
    EXPECT_EQ(counted->passes, settled) << "nothing changed";
    elsewhere->SetSizeDelta({20, 20});
    Frames(1);
    EXPECT_EQ(counted->passes, settled) << "only the other canvas changed";

    // One change and the place B must have after it. The changes build on one another: A is still
    // 200 high when B is moved, and still switched off when the screen shrinks.
    struct Change {
        const char* what;
        std::function<void()> make;
        Vec2 lo, hi;  // where B is then
    };
    // B's top is 1000 less A's height: 800 once A is 200 high, 1000 once A is off. On the
    // half-size screen, 960 to 1000 becomes 480 to 500. The lambdas refer to locals, so they may
    // run only inside this test.
    const Change changes[] = {
        {"a size", [&] { a->SetSizeDelta({300, 200}); }, {0, 760}, {300, 800}},
        {"a move from outside", [&] { b->transform()->SetPosition({500, 500}); }, {0, 760}, {300, 800}},
        {"a child switched off", [&] { a->gameObject()->SetActive(false); }, {0, 960}, {300, 1000}},
        {"another screen", [&] { ui->OverrideScreenSize(Vec2{540, 960}); }, {0, 480}, {150, 500}},
    };
    for (const Change& c : changes) {
        const int before = counted->passes;
        c.make();
        Frames(1);
        EXPECT_GT(counted->passes, before) << c.what;
        ExpectCorners(b, c.lo, c.hi);
        const int after = counted->passes;
        // Arranging moves the children itself. If those writes counted as changes, the canvas
        // would be laid out on each frame and the count would keep rising.
        Frames(3);
        EXPECT_EQ(counted->passes, after) << "settled again after " << c.what;
    }
}

}  // namespace
