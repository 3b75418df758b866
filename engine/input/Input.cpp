/*
 * Holds the pointer, button, key and touch state that game code polls, with a queue of injected
 * events waiting beside it. The Inject calls only append to that queue; TakeQueued hands it over
 * and Apply turns one event into state. BeginFrame has to run before the frame's first Apply,
 * because it wipes the down and up edges. The first finger is also played as button 0 and the
 * pointer, so touch and mouse answer the same queries. Everything lives in one static object
 * without synchronisation, so calls belong on one thread.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Engine {
namespace {

constexpr int kKeyCount = static_cast<int>(KeyCode::Count);

// held lasts across frames, while down and up are edges that live for one frame. A press and
// release within the same frame leave held false but both edges true, so a quick click is still
// seen.
struct ButtonState {
    bool held = false;
    bool down = false;
    bool up = false;
    Vec2 releasedAt;  // pointer position of the last release
    std::optional<Vec2> releasedAtWorld;  // its world point, when an injected event named one
};

struct InputState {
    Vec2 pointer;
    std::optional<Vec2> pointerWorld;  // the world point of the injected event that placed the pointer
    std::array<ButtonState, Input::kMouseButtons> buttons{};
    std::array<ButtonState, kKeyCount> keys{};
    std::vector<Touch> touches;
    std::int64_t primaryFinger = -1;  // the finger that drives the pointer, or -1
    bool multiTouch = true;
    std::vector<InputEvent> queued;
};

// A local static is built on first use, so callers do not depend on the order in which globals are
// constructed.
InputState& state() {
    static InputState s;
    return s;
}

void press(ButtonState& b) {
    if (b.held) return;  // a second press without a release: the release was lost, keep one press
    b.held = true;
    b.down = true;
}

void release(ButtonState& b, Vec2 at = {}) {
    if (!b.held) return;  // a release without a press (pressed outside the window): nothing to end
    b.held = false;
    b.up = true;
    b.releasedAt = at;
}

// Null for an index outside 0 to 2; the queries then answer false and Apply ignores the button.
ButtonState* button(int index) {
    if (index < 0 || index >= Input::kMouseButtons) return nullptr;
    return &state().buttons[static_cast<size_t>(index)];
}

// KeyCode::None has the value 0 and is refused together with values out of range, so it never
// counts as pressed.
const ButtonState* key(KeyCode k) {
    int i = static_cast<int>(k);
    if (i <= 0 || i >= kKeyCount) return nullptr;
    return &state().keys[static_cast<size_t>(i)];
}

// An ended touch stays listed until the next BeginFrame, so one finger id can appear twice in a
// frame; only the live entry matches. The pointer is valid until touches next grows or shrinks.
Touch* findTouch(std::int64_t finger) {
    for (auto& t : state().touches)
        if (t.fingerId == finger && t.phase != TouchPhase::Ended) return &t;
    return nullptr;
}

bool anyActiveTouch() {
    for (auto& t : state().touches)
        if (t.phase != TouchPhase::Ended) return true;
    return false;
}

void applyTouch(const InputEvent& e) {
    auto& s = state();
    switch (e.kind) {
        case InputEvent::Kind::TouchDown: {
            if (findTouch(e.finger)) return;
            if (!s.multiTouch && anyActiveTouch()) return;
            s.touches.push_back({e.finger, e.position, {}, TouchPhase::Began});
            // Only a finger that lands while no other is primary takes the pointer. When the
            // primary finger lifts, those still down do not inherit the role; the next finger to
            // land does.
            if (s.primaryFinger < 0) {
                s.primaryFinger = e.finger;
                s.pointer = e.position;
                press(s.buttons[0]);
            }
            break;
        }
        case InputEvent::Kind::TouchMove: {
            Touch* t = findTouch(e.finger);
            if (!t) return;
            // Several moves in one frame add up: from x = 10 to 14 and then to 20 gives a delta of
            // 10, not 6.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            // A finger that lands and moves within one frame still reports Began, so its start is
            // not missed.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            if (e.finger == s.primaryFinger) s.pointer = e.position;
            break;
        }
        case InputEvent::Kind::TouchUp: {
            Touch* t = findTouch(e.finger);
            if (!t) return;
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            t->phase = TouchPhase::Ended;
            if (e.finger == s.primaryFinger) {
                s.primaryFinger = -1;
                s.pointer = e.position;
                release(s.buttons[0], e.position);
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace

Vec2 Input::mousePosition() { return state().pointer; }

bool Input::GetMouseButtonDown(int b) {
    auto* s = button(b);
    return s && s->down;
}
bool Input::GetMouseButton(int b) {
    auto* s = button(b);
    return s && s->held;
}
bool Input::GetMouseButtonUp(int b) {
    auto* s = button(b);
    return s && s->up;
}
Vec2 Input::mouseReleasePosition(int b) {
    auto* s = button(b);
    return s && s->up ? s->releasedAt : state().pointer;
}

bool Input::GetKeyDown(KeyCode k) {
    auto* s = key(k);
    return s && s->down;
}
bool Input::GetKey(KeyCode k) {
    auto* s = key(k);
    return s && s->held;
}
bool Input::GetKeyUp(KeyCode k) {
    auto* s = key(k);
    return s && s->up;
}

int Input::touchCount() { return static_cast<int>(state().touches.size()); }

// An index out of range gives a default Touch, which looks like finger 0 in phase Began, so
// callers need to stay below touchCount().
Touch Input::GetTouch(int index) {
    auto& t = state().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return {};
    return t[static_cast<size_t>(index)];
}

bool Input::multiTouchEnabled() { return state().multiTouch; }
// Switching it off does not end touches already down; it only affects later TouchDown events.
void Input::SetMultiTouchEnabled(bool enabled) { state().multiTouch = enabled; }

void Input::Inject(const InputEvent& event) { state().queued.push_back(event); }

void Input::InjectPointerDown(Vec2 position, int b) {
    InputEvent e;
    e.kind = InputEvent::Kind::PointerDown;
    e.position = position;
    e.button = b;
    Inject(e);
}

void Input::InjectPointerMove(Vec2 position) {
    InputEvent e;
    e.kind = InputEvent::Kind::PointerMove;
    e.position = position;
    Inject(e);
}

void Input::InjectPointerUp(Vec2 position, int b) {
    InputEvent e;
    e.kind = InputEvent::Kind::PointerUp;
    e.position = position;
    e.button = b;
    Inject(e);
}

void Input::InjectPointerAtWorld(InputEvent::Kind kind, Vec2 world, std::function<Vec2(Vec2)> toScreen, int b) {
    InputEvent e;
    e.kind = kind;
    e.button = b;
    e.world = world;
    // toScreen runs later, in TakeQueued, so whatever it refers to must live until then. Without a
    // function the world point itself serves as the pixel position.
    e.resolvePosition = [world, toScreen = std::move(toScreen)] { return toScreen ? toScreen(world) : world; };
    Inject(e);
}

std::optional<Vec2> Input::pointerWorld() { return state().pointerWorld; }

std::optional<Vec2> Input::mouseReleaseWorld(int b) {
    const ButtonState* s = button(b);
    if (s && s->up) return s->releasedAtWorld;
    return state().pointerWorld;
}

void Input::InjectTouch(InputEvent::Kind kind, std::int64_t finger, Vec2 position) {
    InputEvent e;
    e.kind = kind;
    e.finger = finger;
    e.position = position;
    Inject(e);
}

void Input::InjectKeyDown(KeyCode k) {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyDown;
    e.key = k;
    Inject(e);
}

void Input::InjectKeyUp(KeyCode k) {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyUp;
    e.key = k;
    Inject(e);
}

// The event carries no size, so a Resized sent this way is 0 by 0 and InputSystem leaves its
// dimensions alone.
void Input::InjectWindowEvent(InputEvent::Kind kind) {
    InputEvent e;
    e.kind = kind;
    Inject(e);
}

// Events still queued are dropped too, and multi-touch returns to on.
void Input::Reset() { state() = InputState{}; }

std::vector<InputEvent> Input::TakeQueued() {
    std::vector<InputEvent> out;
    // The queue is emptied before the callbacks run, so an event injected by one of them waits for
    // the next call and does not disturb this loop.
    out.swap(state().queued);
    for (InputEvent& e : out)
        if (e.resolvePosition) e.position = e.resolvePosition();
    return out;
}

void Input::BeginFrame() {
    auto& s = state();
    for (auto& b : s.buttons) b.down = b.up = false;
    for (auto& k : s.keys) k.down = k.up = false;
    // Ended touches have to go before the loop below, which would turn them Stationary and keep
    // them in the list.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
}

void Input::Apply(const InputEvent& e) {
    auto& s = state();
    switch (e.kind) {
        case InputEvent::Kind::PointerDown:
            s.pointer = e.position;
            // Device events carry no world point, so this assignment also clears the one left by
            // an earlier injected event.
            s.pointerWorld = e.world;
            if (auto* b = button(e.button)) press(*b);
            break;
        case InputEvent::Kind::PointerMove:
            s.pointer = e.position;
            s.pointerWorld = e.world;
            break;
        case InputEvent::Kind::PointerUp:
            s.pointer = e.position;
            s.pointerWorld = e.world;
            if (auto* b = button(e.button)) {
                // Read before release clears held. A stray release must not replace the world
                // point of a real one from the same frame.
                const bool wasHeld = b->held;
                release(*b, e.position);
                if (wasHeld) b->releasedAtWorld = e.world;
            }
            break;
        case InputEvent::Kind::TouchDown:
        case InputEvent::Kind::TouchMove:
        case InputEvent::Kind::TouchUp:
            s.pointerWorld.reset();
            applyTouch(e);
            break;
        case InputEvent::Kind::KeyDown:
            if (int i = static_cast<int>(e.key); i > 0 && i < kKeyCount) press(s.keys[static_cast<size_t>(i)]);
            break;
        case InputEvent::Kind::KeyUp:
            if (int i = static_cast<int>(e.key); i > 0 && i < kKeyCount) release(s.keys[static_cast<size_t>(i)]);
            break;
        default:
            break;  // window events belong to InputSystem
    }
}

// Up edges are set only for what was held, and stay visible until the next BeginFrame. Later moves
// or lifts of the ended fingers find no live touch and are ignored.
void Input::ReleaseAll() {
    auto& s = state();
    for (auto& b : s.buttons) release(b, s.pointer);
    for (auto& k : s.keys) release(k);
    for (auto& t : s.touches) t.phase = TouchPhase::Ended;
    s.primaryFinger = -1;
}

}  // namespace Engine
