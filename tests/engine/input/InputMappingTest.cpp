/*
 * Checks how SDL events and injected events become the input state of a frame, and how window
 * events become notices to the application. Events wait in a queue until Frames runs the next
 * frame, so the tests inject, step and then read. Down and up flags last for one frame, while the
 * held flag stays until the release. A touch also drives the primary mouse button, and both
 * sources share one pointer position. For the closing tests, a Recorder component writes the
 * notices it receives into a journal.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlEventMap.h"
#include "tests/support/EngineTest.h"

using namespace Engine;
using Kind = InputEvent::Kind;

namespace {

class InputMappingTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        InputSystem::Options o;
        // Lets the system read SDL's own queue, so events pushed with SDL_PushEvent reach it. The
        // size of 540 by 960 is the base for the position checks below.
        o.pumpSdlEvents = true;
        o.width = 540;
        o.height = 960;
        input = runtime->AddSystem(std::make_unique<InputSystem>(o));
        // Drops events left over from start-up or an earlier test, which would otherwise be taken
        // for this test's input.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    // "D" down this frame, "H" held, "U" up this frame, "-" for none, for the primary button.
    static std::string Primary() {
        // The letters come in the fixed order D, H, U, whatever order the events had, so a release
        // followed by a press reads "DHU".
        std::string s;
        if (Input::GetMouseButtonDown(0)) s += "D";
        if (Input::GetMouseButton(0)) s += "H";
        if (Input::GetMouseButtonUp(0)) s += "U";
        return s.empty() ? "-" : s;
    }
    InputSystem* input = nullptr;
};

struct PointerCase {
    const char* name;
    std::vector<std::vector<Kind>> framesOfEvents;  // what is injected before each frame
    std::vector<std::string> expected;              // Primary() during each frame
};

TEST_F(InputMappingTest, PrimaryButtonEdgesAcrossFrames) {
    // Edges are collected over the frame but the held state is the one at its end. A press and
    // release in one frame therefore gives "DU" without "H", and a quick tap is not lost.
    const std::vector<PointerCase> cases = {
        {"press, hold, release", {{Kind::PointerDown}, {}, {Kind::PointerUp}, {}}, {"DH", "H", "U", "-"}},
        {"press and release inside one frame", {{Kind::PointerDown, Kind::PointerUp}, {}}, {"DU", "-"}},
        {"a release without a press is nothing", {{Kind::PointerUp}, {}}, {"-", "-"}},
        {"a second press while held is one press", {{Kind::PointerDown}, {Kind::PointerDown}, {Kind::PointerUp}}, {"DH", "H", "U"}},
        {"release and press again in one frame", {{Kind::PointerDown}, {Kind::PointerUp, Kind::PointerDown}, {}}, {"DH", "DHU", "H"}},
        {"touch drives the pointer", {{Kind::TouchDown}, {Kind::TouchMove}, {Kind::TouchUp}, {}}, {"DH", "H", "U", "-"}},
    };
    for (const auto& c : cases) {
        // Clears what the previous case left, such as the button still held after "release and
        // press again in one frame".
        Input::Reset();
        for (size_t f = 0; f < c.framesOfEvents.size(); ++f) {
            for (Kind k : c.framesOfEvents[f]) {
                // The finger id 7 is arbitrary, but it has to be the same in all events for them
                // to count as one touch.
                if (k == Kind::TouchDown || k == Kind::TouchMove || k == Kind::TouchUp) Input::InjectTouch(k, 7, {5, 6});
                else if (k == Kind::PointerDown) Input::InjectPointerDown({5, 6});
                else Input::InjectPointerUp({5, 6});
            }
            Frames(1);
            EXPECT_EQ(Primary(), c.expected[f]) << c.name << ", frame " << f;
        }
    }
}

TEST_F(InputMappingTest, InjectedEventsWaitForTheNextFrame) {
    Frames(1);
    Input::InjectPointerDown({100, 200});
    EXPECT_FALSE(Input::GetMouseButton(0)) << "nothing changes in the middle of a frame";
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vec2(100, 200));
    Input::InjectPointerMove({120, 210});
    Frames(1);
    EXPECT_EQ(Input::mousePosition(), Vec2(120, 210));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST_F(InputMappingTest, BackKeyFromEscapeAndAndroidBack) {
    // Both keys are mapped to Escape, so game code handles the desktop key and the Android back
    // button in one place.
    for (SDL_Keycode sym : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        SDL_PushEvent(&e);
        Frames(1);
        EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << sym;
        EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
        e.key.repeat = 1;  // held keys repeat; a repeat is not a new press
        SDL_PushEvent(&e);
        Frames(1);
        EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
        EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
        e.type = SDL_KEYUP;
        // The event is reused, so the repeat mark has to be cleared before it serves as a release.
        e.key.repeat = 0;
        SDL_PushEvent(&e);
        Frames(1);
        EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
        EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
        // One more frame ends the up flag, which also leaves a clean state for the second key.
        Frames(1);
        EXPECT_FALSE(Input::GetKeyUp(KeyCode::Escape));
    }
    // A key without a mapping gives None.
    EXPECT_EQ(SdlEventMap::MapKey(SDLK_a), KeyCode::None);
}

TEST_F(InputMappingTest, SdlMouseAndFingerPositionsBecomeBottomLeftPixels) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 10;
    e.button.y = 0;  // the top row of the screen
    SDL_PushEvent(&e);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // SDL counts rows from the top and the engine from the bottom, and a position means the middle
    // of a pixel: x = 10 + 0.5 and y = 960 - 0 - 0.5 = 959.5.
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 10.5f);
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 959.5f);

    // SDL also reports touches as mouse events; only the touch itself may count.
    SDL_Event touchMouse{};
    // SDL marks mouse events it makes from touches with SDL_TOUCH_MOUSEID. If this release
    // counted, the button held by the real mouse would go up.
    touchMouse.type = SDL_MOUSEBUTTONUP;
    touchMouse.button.button = SDL_BUTTON_LEFT;
    touchMouse.button.which = SDL_TOUCH_MOUSEID;
    SDL_PushEvent(&touchMouse);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButton(0));

    // The real release is queued ahead of the finger's press in the same frame, so the button goes
    // up and down again and the down flag must be set anew.
    SDL_Event up = e;
    up.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&up);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 3;
    // Finger positions are fractions of the window: x = 0.25 * 540 = 135, and y is turned over, (1
    // - 0.25) * 960 = 720.
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.25f;
    SDL_PushEvent(&finger);
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 135.0f);
    EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 720.0f);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0)) << "the mouse went up and the finger pressed again";
}

TEST_F(InputMappingTest, MultiTouchSwitchIgnoresLaterFingers) {
    // With the switch off, a second finger is ignored from its press on, so its later move has no
    // touch to change either.
    Input::SetMultiTouchEnabled(false);
    Input::InjectTouch(Kind::TouchDown, 1, {10, 10});
    Input::InjectTouch(Kind::TouchDown, 2, {50, 50});
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 1);
    Input::InjectTouch(Kind::TouchMove, 2, {60, 60});
    Input::InjectTouch(Kind::TouchUp, 1, {12, 12});
    Frames(1);
    // A lifted finger stays in the list for the frame in which it ends, so that code can see the
    // Ended phase; it is gone one frame later.
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 0);

    Input::SetMultiTouchEnabled(true);
    Input::InjectTouch(Kind::TouchDown, 1, {10, 10});
    Input::InjectTouch(Kind::TouchDown, 2, {50, 50});
    Frames(1);
    EXPECT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::mousePosition(), Vec2(10, 10)) << "the first finger drives the pointer";
}

TEST_F(InputMappingTest, FocusLossReleasesWhatIsHeld) {
    Input::InjectPointerDown({1, 1});
    Input::InjectKeyDown(KeyCode::Escape);
    Frames(1);
    // No release is injected here. The real one may go to another window, so losing focus has to
    // release the button and the key itself, or they would stay held.
    Input::InjectWindowEvent(Kind::FocusLost);
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

class CloseSequenceTest : public InputMappingTest {
protected:
    void SetUp() override {
        InputMappingTest::SetUp();
        GameObject* go = GameObject::Create("app", scene);
        auto* r = go->AddComponent<Testing::Recorder>();
        r->journal = &journal;
        r->label = "app";
        // The first frame lets the new component start up; its entries are then cleared, so the
        // tests see only what their own events cause.
        Frames(1);
        journal.clear();
    }
    // Keeps the five pause, focus and quit entries in their order and drops whatever else the
    // recorder wrote.
    std::vector<std::string> Notices() const {
        std::vector<std::string> out;
        for (auto& j : journal)
            if (j == "app.Pause" || j == "app.Resume" || j == "app.Focus" || j == "app.Blur" || j == "app.Quit") out.push_back(j);
        return out;
    }
    std::vector<std::string> journal;
};

TEST_F(CloseSequenceTest, WindowCloseDeliversPauseAndFocusLossThenQuit) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&e);
    SDL_Event quit{};
    quit.type = SDL_QUIT;  // SDL follows the last window's close with a quit
    // Both events arrive in the same frame, and the quit must not repeat the pause and focus
    // notices that the close already caused.
    SDL_PushEvent(&quit);
    Frames(1);
    EXPECT_TRUE(runtime->quitRequested());
    EXPECT_TRUE(input->closing());
    // The frame only requests the quit; the quit notice itself goes out through SendQuit, after
    // pause and focus loss.
    runtime->SendQuit();
    EXPECT_EQ(Notices(), (std::vector<std::string>{"app.Pause", "app.Blur", "app.Quit"}));
}

TEST_F(CloseSequenceTest, WindowNoticesAreSentOnceEach) {
    struct Step {
        std::vector<Kind> events;
        std::vector<std::string> expected;
    };
    // The steps build on each other, as the state carries over from one to the next. A notice is
    // sent only when the state really changes: the second step repeats the first in the other
    // order and gives nothing.
    const std::vector<Step> steps = {
        {{Kind::FocusLost, Kind::Minimised}, {"app.Blur", "app.Pause"}},
        {{Kind::Minimised, Kind::FocusLost}, {}},
        {{Kind::Restored, Kind::FocusGained}, {"app.Resume", "app.Focus"}},
        {{Kind::Minimised}, {"app.Pause"}},
        {{Kind::WindowClose}, {"app.Blur"}},  // already paused: only the focus loss is still due
        {{Kind::Restored, Kind::FocusGained, Kind::WindowClose}, {}},  // nothing resumes a closing app
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        journal.clear();
        for (Kind k : steps[i].events) Input::InjectWindowEvent(k);
        Frames(1);
        EXPECT_EQ(Notices(), steps[i].expected) << "step " << i;
    }
    // The window close has already paused and blurred the application, so a further Close has
    // nothing left to report.
    input->Close();
    EXPECT_TRUE(Notices().empty());
}

}  // namespace
