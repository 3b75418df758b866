/*
 * Checks that a scripted press can aim at an object by its name instead of a point. The first test
 * covers parsing alone. The fixture tests then hand parsed entries to a ScriptedInput system,
 * whose events pass through Input and InputPointerSource to the interface, as mouse input would.
 * Each name is looked up among laid-out objects, so the tests place their buttons and call Layout
 * before the script runs, then step frames and read click counters.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "tests/engine/ui/UiTest.h"

using namespace Engine;
using Kind = InputEvent::Kind;

namespace {

TEST(ScriptedInputParse, NamedPressesAndTaps) {
    LogCapture log;
    // The first three lines give four entries, because "4 tap play" becomes a down on frame 4 and
    // an up on frame 5. The other four lines are the bad ones.
    auto parsed = ScriptedInput::Parse("4 tap play\n6 down shop\n7 up Level  Counter\n8 tap\n9 tap 1 2\n10 down 12\n11 move shop\n", "n.txt");
    EXPECT_EQ(parsed.badLines, 4) << "a tap without a name, a tap at a point, a down missing its y, a move by name";
    ASSERT_EQ(parsed.entries.size(), 4u);
    EXPECT_EQ(parsed.entries[0].frame, 4);
    EXPECT_EQ(parsed.entries[0].event.kind, Kind::PointerDown);
    EXPECT_EQ(parsed.entries[0].target, "play");
    EXPECT_EQ(parsed.entries[1].frame, 5) << "a tap releases on the next frame";
    EXPECT_EQ(parsed.entries[1].event.kind, Kind::PointerUp);
    EXPECT_EQ(parsed.entries[2].target, "shop");
    EXPECT_EQ(parsed.entries[3].event.kind, Kind::PointerUp);
    // A name may hold spaces, and a run of them counts as one: the script has two between the
    // words.
    EXPECT_EQ(parsed.entries[3].target, "Level Counter");
}

class PressByName : public Testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The script presses through Input, as a mouse would, not through the test's manual pointer.
        ui->SetPointerSource(std::make_unique<UI::InputPointerSource>());
        InputSystem::Options o;
        o.pumpSdlEvents = false;
        o.width = 1080;
        o.height = 1920;
        runtime->AddSystem(std::make_unique<InputSystem>(o));
        canvas = MakeCanvas();
    }
    // The listener keeps the raw counter pointer, so the counter must live for as long as the
    // button can still be clicked.
    UI::Button* MakeButton(const char* name, Vec2 position, int* clicks) {
        auto* r = MakeRect(canvas->gameObject(), name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, position);
        r->gameObject()->AddComponent<UI::Image>();
        auto* b = r->gameObject()->AddComponent<UI::Button>();
        b->onClick.AddListener(nullptr, [clicks] { ++*clicks; });
        return b;
    }
    // Each call adds another ScriptedInput system. The count of bad lines is dropped here, so a
    // mistyped script shows up just as a press that never comes.
    void Play(const char* script) {
        runtime->AddSystem(std::make_unique<ScriptedInput>(ScriptedInput::Parse(script, "s.txt").entries));
    }
    UI::Canvas* canvas = nullptr;
};

// Builds five "play" buttons that must be passed over, each for its own reason, ahead of two that
// can be pressed. Creation order matters: the unusable ones come first, so taking the first match
// without a visibility check would fail.
TEST_F(PressByName, TapPressesTheFirstShownObjectOfThatName) {
    int hidden = 0, faded = 0, shown = 0, later = 0;
    MakeButton("play", {-300, 0}, &hidden)->gameObject()->SetActive(false);
    auto* group = MakeRect(canvas->gameObject(), "group", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0});
    group->gameObject()->AddComponent<UI::CanvasGroup>()->alpha = 0;
    auto* inGroup = MakeButton("play", {0, 300}, &faded);
    inGroup->GetComponent<UI::RectTransform>()->SetParent(group, true);
    // Canvas positions count from the centre, so this one lies at x 540 + 5000 = 5540, far past
    // the screen width of 1080.
    MakeButton("play", {5000, 0}, &faded);
    int covered = 0;
    MakeButton("play", {-300, -600}, &covered);
    // The cover is made after the button and shares its centre, so its 300 x 300 area lies over
    // the whole 200 x 100 button.
    auto* cover = MakeRect(canvas->gameObject(), "cover", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 300}, {-300, -600});
    cover->gameObject()->AddComponent<UI::Image>();
    // A list's tile scrolled out of its mask still lies on screen, but a press there reaches nothing.
    int clipped = 0;
    auto* viewport = MakeRect(canvas->gameObject(), "viewport", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 200}, {-300, 500});
    viewport->gameObject()->AddComponent<UI::Image>();
    viewport->gameObject()->AddComponent<UI::Mask>();
    // The viewport spans y 400 to 600 from the centre and the button 750 to 850, so none of it is
    // left inside the mask.
    MakeButton("play", {-300, 800}, &clipped)->GetComponent<UI::RectTransform>()->SetParent(viewport, true);
    MakeButton("play", {300, 0}, &shown);
    MakeButton("play", {300, -400}, &later);
    ui->Layout();

    Play("1 tap play\n");
    Frames(4);
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(faded, 0) << "faded out or off screen is not visible";
    EXPECT_EQ(covered, 0) << "under another object is not visible";
    EXPECT_EQ(clipped, 0) << "clipped away by a mask is not visible";
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(later, 0) << "only the first in scene order";
    auto at = ui->CentreOf("play");
    ASSERT_TRUE(at.has_value());
    EXPECT_NEAR(at->x, 540 + 300, 0.5f);
    EXPECT_NEAR(at->y, 960, 0.5f);
    auto pressable = ui->PressableControls();
    ASSERT_EQ(pressable.size(), 2u) << "the shown one and the later one";
    EXPECT_EQ(pressable[0]->gameObject()->transform()->position().x, 840);
}

TEST_F(PressByName, DownAndUpByNameAndAMissingNameIsLoggedAndSkipped) {
    int shop = 0;
    MakeButton("shop", {0, 0}, &shop);
    ui->Layout();
    LogCapture log;
    Play("1 tap nothing\n3 down shop\n5 up shop\n");
    Frames(2);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "a press that found nothing is not made";
    EXPECT_TRUE(log.contains(LogLevel::Error, "line 1"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "\"nothing\""));
    // Five frames have now run in all. The down numbered 3 has taken effect but the up numbered 5
    // has not, so the button is held and no click is counted yet.
    Frames(3);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(shop, 0);
    Frames(3);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(shop, 1);
}

}  // namespace
