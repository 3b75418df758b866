/*
 * Drives a simulated pointer over canvases and checks who receives it: the topmost element, a
 * blocker, a control, or nothing at all. Elements sit on a 1080 x 1920 screen whose centre is
 * (540, 960), and the press points are computed from their anchored offsets. Pointer changes are
 * followed by a frame, in which the event system handles them, before any result is read. Click
 * counters and listeners record what was delivered, and EventSystem tells whether the interface
 * holds the pointer.
 */
#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UiTest.h"

using namespace Engine;
using namespace Engine::UI;

namespace {

class PointerTest : public Testing::UiTest {
protected:
    // Makes a button of 300 x 200 offset from its parent's centre; the image gives the pointer
    // something to hit. The counter is held by pointer, so it must live as long as the button can
    // be clicked.
    Button* MakeButton(GameObject* parent, const char* name, Vec2 pos, int* clicks) {
        RectTransform* r = MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 200}, pos);
        r->gameObject()->AddComponent<UI::Image>();
        auto* b = r->gameObject()->AddComponent<Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
};

TEST_F(PointerTest, TheTopMostElementTakesThePress) {
    Canvas* canvas = MakeCanvas();
    int a = 0, b = 0;
    Button* lower = MakeButton(canvas->gameObject(), "Lower", {0, 0}, &a);
    MakeButton(canvas->gameObject(), "Upper", {100, 0}, &b);
    Frames(1);
    // Lower spans x 390 to 690 and Upper 490 to 790, so x = 590 lies in both, while x = 420 below
    // lies in Lower only.
    const Vec2 overlap{540 + 50, 960};
    Click(overlap);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(a, 0);
    Click({540 - 120, 960});  // only the lower one is there
    EXPECT_EQ(a, 1);
    // Sibling order decides who is on top, so the same point now belongs to the other button.
    lower->transform()->SetAsLastSibling();
    Click(overlap);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
    // A disabled button on top still takes the press: nothing below it is clicked.
    lower->SetInteractable(false);
    Click(overlap);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

TEST_F(PointerTest, AFullScreenBlockerSwallowsEveryTouch) {
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    MakeButton(canvas->gameObject(), "Button", {0, 0}, &clicks);
    // The higher sorting order puts this canvas above the one with the button.
    Canvas* overlay = MakeCanvas("Blocker", 10);
    RectTransform* blocker = MakeRect(overlay->gameObject(), "Touchable", {0, 0}, {1, 1}, {0.5f, 0.5f}, {});
    blocker->gameObject()->AddComponent<Touchable>();
    Frames(1);
    // This corner is far from the button, so only the blocker can make the check true.
    pointer->Hover({10, 10});
    Frames(1);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    Click({540, 960});
    EXPECT_EQ(clicks, 0);
    // A canvas group that lets the pointer through opens the way again.
    auto* group = blocker->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    // Same point as before: with the group letting the pointer through, the press reaches the
    // canvas underneath.
    Click({540, 960});
    EXPECT_EQ(clicks, 1);
    pointer->Hover({10, 10});
    Frames(1);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

TEST_F(PointerTest, WorldObjectsGetOnlyPressesTheInterfaceDidNotTake) {
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    MakeButton(canvas->gameObject(), "Button", {0, 0}, &clicks);
    Frames(1);
    pointer->Press({540, 960});
    Frames(1);
    EXPECT_TRUE(EventSystem::IsPressTakenByUi());
    pointer->MoveTo({10, 10});  // dragged off the button: still the interface's press
    Frames(1);
    EXPECT_TRUE(EventSystem::IsPressTakenByUi());
    // The two questions differ. A press belongs to whoever took it until it is released, while
    // this one asks what lies under the pointer now.
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    pointer->Release({10, 10});
    Frames(1);
    EXPECT_EQ(clicks, 0);  // released elsewhere: no click
    // The press is asked about one frame after the release was handled, when it must be free
    // again.
    Frames(1);
    EXPECT_FALSE(EventSystem::IsPressTakenByUi());
    pointer->Press({10, 10});
    Frames(1);
    EXPECT_FALSE(EventSystem::IsPressTakenByUi());
    pointer->Release({10, 10});
    Frames(1);
}

TEST_F(PointerTest, ControlsAnswerThePointer) {
    Canvas* canvas = MakeCanvas();
    // A toggle with a check mark.
    RectTransform* tr = MakeRect(canvas->gameObject(), "Toggle", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 100}, {-300, 0});
    tr->gameObject()->AddComponent<UI::Image>();
    RectTransform* check = MakeRect(tr->gameObject(), "Check", {0, 0}, {1, 1}, {0.5f, 0.5f}, {});
    auto* mark = check->gameObject()->AddComponent<UI::Image>();
    // The mark covers the whole toggle, so it must not be a pointer target itself.
    mark->raycastTarget = false;
    auto* toggle = tr->gameObject()->AddComponent<Toggle>();
    toggle->graphic = mark;
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    Frames(1);
    EXPECT_FALSE(mark->enabled());
    Click({240, 960});
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(mark->enabled());
    // The second argument suppresses the notification, so the list below still holds only the
    // change made by the click.
    toggle->SetIsOn(false, false);
    EXPECT_EQ(changes, std::vector<bool>{true});

    // A slider from 0 to 10 whose fill follows the pointer.
    RectTransform* sr = MakeRect(canvas->gameObject(), "Slider", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {400, 50}, {0, -400});
    sr->gameObject()->AddComponent<UI::Image>();
    // The fill starts with no width. The slider stretches it by moving the right anchor to the
    // value's share of the range.
    RectTransform* fill = MakeRect(sr->gameObject(), "Fill", {0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0});
    fill->gameObject()->AddComponent<UI::Image>()->raycastTarget = false;
    auto* slider = sr->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->SetMaxValue(10);
    // The maximum is set first, as the value is limited to the range in force: 25 becomes 10, and
    // the fill's anchor reaches 1.
    slider->SetValue(25);  // clamped
    EXPECT_FLOAT_EQ(slider->value(), 10);
    EXPECT_EQ(fill->anchorMax(), (Vec2{1, 1}));
    // -1 lies outside the range 0 to 10, so it cannot be mistaken for a reported value.
    float seen = -1;
    slider->onValueChanged.AddListener([&](float v) { seen = v; });
    Frames(1);
    // The slider is 400 wide around x = 540, so it spans 340 to 740. 440 is 100 / 400 of the way,
    // hence 2.5.
    pointer->Press({540 - 200 + 100, 560});  // a quarter along
    Frames(1);
    EXPECT_NEAR(slider->value(), 2.5f, 0.01f);
    // A drag without a new press: 640 is 300 / 400 of the way, hence 7.5.
    pointer->MoveTo({540 + 100, 560});
    Frames(1);
    pointer->Release({540 + 100, 560});
    Frames(1);
    EXPECT_NEAR(seen, 7.5f, 0.01f);
    EXPECT_NEAR(fill->anchorMax().x, 0.75f, 0.001f);
    // Not interactable: the pointer does not move it, code still can.
    slider->interactable = false;
    // Had it been accepted, this click at 50 / 400 would have set 1.25.
    Click({540 - 150, 560});
    EXPECT_NEAR(slider->value(), 7.5f, 0.01f);
    slider->SetValueWithoutNotify(1);
    // The value was set to 1 silently, so the listener's last number is still 7.5.
    EXPECT_NEAR(seen, 7.5f, 0.01f);
}

TEST_F(PointerTest, ButtonLooksFollowTheState) {
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    Button* b = MakeButton(canvas->gameObject(), "Button", {0, 0}, &clicks);
    auto* g = b->GetComponent<UI::Image>();
    b->looks.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    Frames(1);
    EXPECT_EQ(g->drawColor(), Color::White());
    pointer->Press({540, 960});
    Frames(1);
    EXPECT_EQ(g->drawColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(b->state(), SelectionState::Pressed);
    pointer->Release({540, 960});
    Frames(1);
    EXPECT_EQ(b->state(), SelectionState::Normal);
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    // The group sits on the canvas, so a button is disabled by an ancestor without its own flag
    // being changed.
    group->interactable = false;
    Frames(1);
    EXPECT_EQ(b->state(), SelectionState::Disabled);
    EXPECT_EQ(g->drawColor(), b->looks.disabledColor);
    EXPECT_EQ(clicks, 1);  // the press above
    Click({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, AHandlerDestroyedDuringItsClickIsSafe) {
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    Button* b = MakeButton(canvas->gameObject(), "Button", {0, 0}, &clicks);
    // This listener destroys the button while its click is still being delivered. From then on b
    // must not be used, so the test looks only at the counter.
    b->onClick.AddListener([b] { Destroy(b->gameObject()); });
    Frames(1);
    Click({540, 960});
    EXPECT_EQ(clicks, 1);
    // The button is gone by now, so a press at the same place finds nothing to click.
    Click({540, 960});
    EXPECT_EQ(clicks, 1);
}

}  // namespace

TEST_F(PointerTest, CanvasesTakeThePointerOnlyWhileEnabledAndAlive) {
    // Lower sorting orders draw first, so High with 1 comes before Low with 5 despite their names.
    // Nested has 9 but is missing from the list because it hangs below High.
    Canvas* low = MakeCanvas("Low", 5);
    Canvas* high = MakeCanvas("High", 1);
    Canvas* child = MakeCanvas("Nested", 9);
    child->transform()->SetParent(high->transform());
    // The only pointer target in this test, so the hover results below depend on High alone.
    MakeRect(high->gameObject(), "Blocker", {0, 0}, {1, 1}, {0.5f, 0.5f}, {})->gameObject()->AddComponent<Touchable>();
    Frames(1);
    // Draw order: sorting order first; a canvas below another object is no root of its own.
    EXPECT_EQ(Raycaster::CanvasesInDrawOrder(), (std::vector<Canvas*>{high, low}));
    // Hovers again and runs a frame, so each answer reflects the state of the canvases just set.
    auto over = [&] {
        pointer->Hover({10, 10});
        Frames(1);
        return EventSystem::IsPointerOverGameObject();
    };
    EXPECT_TRUE(over());
    high->SetEnabled(false);
    EXPECT_FALSE(over());
    high->SetEnabled(true);
    EXPECT_TRUE(over());
    high->gameObject()->SetActive(false);
    EXPECT_FALSE(over());
    EXPECT_EQ(Raycaster::CanvasesInDrawOrder(), (std::vector<Canvas*>{low}));
    high->gameObject()->SetActive(true);
    EXPECT_TRUE(over());
    Destroy(high->gameObject());
    // One frame after the destruction the pointer finds nothing, and the canvas must also have
    // left the draw order.
    EXPECT_FALSE(over());
    EXPECT_EQ(Raycaster::CanvasesInDrawOrder(), (std::vector<Canvas*>{low}));
}
