/*
 * Checks scrolling by drag, fling and code, and the list that makes rows just for the part in
 * view. The fixture builds a masked view with a ScrollRect and taller content; tests then feed
 * pointer events or set positions, run frames and read the content's anchored position. That y is
 * 0 at the top and grows as the list scrolls down. Click and Drag run the frames that deliver
 * their events.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VirtualList.h"
#include "tests/engine/ui/UiTest.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

// A 600 x 1000 viewport in the middle of the reference screen with content 3000 high.
class ScrollTest : public Testing::UiTest {
protected:
    // On the 1080 x 1920 screen the view covers x 240 to 840 and y 460 to 1460. The content hangs
    // from its top edge and takes its full width, which leaves 3000 - 1000 = 2000 units to scroll.
    void SetUp() override {
        UiTest::SetUp();
        Canvas* canvas = MakeCanvas();
        RectTransform* view = MakeRect(canvas->gameObject(), "List", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 1000});
        view->gameObject()->AddComponent<UI::Image>();
        view->gameObject()->AddComponent<Mask>();
        content = MakeRect(view->gameObject(), "Content", {0, 1}, {1, 1}, {0.5f, 1}, {0, 3000});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->content = content;
        Frames(1);
    }
    void Drag(Vec2 from, Vec2 by, int steps) {
        pointer->Press(from);
        // The cast keeps the division in floating point; with integers each step before the last
        // would be 0. Step 3 of 10 lands at 0.3 of the way, and the last lands where the release
        // happens.
        for (int i = 1; i <= steps; ++i) pointer->MoveTo(from + by * (static_cast<float>(i) / steps));
        pointer->Release(from + by);
        // One frame for each move, plus one for the press and one for the release.
        Frames(steps + 2);
    }

    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
};

TEST_F(ScrollTest, ADragMovesTheNormalisedPosition) {
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);  // at the top
    // With inertia on, the content would glide past 500 after the release and the exact checks
    // below would not hold.
    scroll->inertia = false;
    Drag({540, 700}, {0, 500}, 10);
    EXPECT_NEAR(content->anchoredPosition().y, 500, 0.01f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 1e-4f);  // 500 of the 2000 that can scroll
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.0f, 1e-4f);
    // The normalised position runs from 1 at the top to 0 at the end, so 0.25 means (1 - 0.25) *
    // 2000 = 1500.
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(content->anchoredPosition().y, 1500, 0.01f);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().y, 2000, 0.01f);
}

TEST_F(ScrollTest, AFlingGlidesOnAndSlowsDown) {
    // 400 units in 4 steps is 100 a frame, fast enough to leave speed at the release. Inertia is
    // left at its default here.
    Drag({540, 700}, {0, 400}, 4);
    float afterRelease = content->anchoredPosition().y;
    Frames(10);
    float later = content->anchoredPosition().y;
    EXPECT_GT(later, afterRelease + 5);
    // A long run, so that the glide has died out completely and the resting place can be checked.
    Frames(600);
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
    EXPECT_LE(content->anchoredPosition().y, 2000.01f);  // it never rests beyond the end
}

TEST_F(ScrollTest, ElasticEdgesStretchAndSpringBack) {
    Drag({540, 1200}, {0, -300}, 6);  // pulling down past the top
    float pulled = content->anchoredPosition().y;
    EXPECT_LT(pulled, -10);
    EXPECT_GT(pulled, -300);  // less than the finger moved: the rubber band
    Frames(120);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5f);

    // The same drag with clamped movement must leave the content at the top, with no stretch to
    // spring back from.
    scroll->movementType = MovementType::Clamped;
    Drag({540, 1200}, {0, -300}, 6);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.01f);
}

TEST_F(ScrollTest, ButtonsInsideAListLoseTheirClickWhenDragged) {
    RectTransform* row = MakeRect(content->gameObject(), "Row", {0, 1}, {1, 1}, {0.5f, 1}, {0, 200});
    row->gameObject()->AddComponent<UI::Image>();
    int clicks = 0;
    row->gameObject()->AddComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    Frames(1);
    // The view's top edge is at 960 + 500 = 1460 and the row is 200 high, so 100 below the edge is
    // its middle.
    Vec2 onRow{540, 1460 - 100};
    Click(onRow);
    EXPECT_EQ(clicks, 1);
    // The row travels with the finger, so the release can still fall on it; it is the drag that
    // must cancel the click.
    Drag(onRow, {0, 100}, 5);
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(content->anchoredPosition().y, 50);  // the list moved instead
}

TEST_F(ScrollTest, AVirtualListMakesOnlyTheRowsInView) {
    auto* list = content->gameObject()->AddComponent<VirtualList>();
    list->rowHeight = 200;
    list->spacing = 20;
    // The factory makes a blank row without knowing its index. The callback given to SetCount
    // fills it, and runs again when the row object is used for another index.
    list->SetRowFactory([](Transform* parent) {
        auto* go = GameObject::Create("Row", parent);
        go->AddComponent<RectTransform>();
        go->AddComponent<UI::Image>();
        return go;
    });
    std::vector<int> bound;
    list->SetCount(100, [&](int i, GameObject*) { bound.push_back(i); });
    Frames(1);
    EXPECT_NEAR(content->size().y, 100 * 200 + 99 * 20, 0.01f);
    EXPECT_EQ(list->firstShown(), 0);
    EXPECT_LE(list->liveRows(), 9);
    ASSERT_NE(list->RowObject(0), nullptr);
    EXPECT_EQ(list->RowObject(20), nullptr);

    // Scrolled so that 2,300 units lie above the view: rows from 10 on are in view.
    content->SetAnchoredPosition({0, 2300});
    // Cleared so that what is bound from here on comes from the scroll alone.
    bound.clear();
    Frames(1);
    EXPECT_LE(list->firstShown(), 10);
    // Rows start 220 apart and the view ends at 2300 + 1000 = 3300, just where row 15 starts.
    // Expecting row 16 therefore asks for spare rows below the view.
    EXPECT_GE(list->lastShown(), 16);
    EXPECT_LE(list->liveRows(), 9);  // rows were reused, not made
    ASSERT_NE(list->RowObject(12), nullptr);
    EXPECT_EQ(list->RowObject(0), nullptr);
    EXPECT_NEAR(RectOf(list->RowObject(12))->anchoredPosition().y, -12 * 220.0f, 0.01f);
    std::set<int> seen(bound.begin(), bound.end());
    EXPECT_TRUE(seen.count(12));
}

}  // namespace
