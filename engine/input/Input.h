#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    std::int64_t fingerId = 0;
    Vec2 position;       // screen pixels, origin bottom-left
    Vec2 deltaPosition;  // pixels moved since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// What the pointer, the touches and the keys did this frame. The state changes only at the start of a
// frame (InputSystem), so every component sees the same answers during the frame.
// Positions are screen pixels with the origin at the bottom-left corner and y up, the convention of
// the cameras' screen-to-world conversion.
class Input {
public:
    static constexpr int kMouseButtons = 3;

    static Vec2 mousePosition();
    // Button 0 is the primary button: the left mouse button or the first finger.
    static bool GetMouseButtonDown(int button);  // went down this frame
    static bool GetMouseButton(int button);      // is held
    static bool GetMouseButtonUp(int button);    // went up this frame
    // Where the pointer was when the button went up this frame (moves after the release do not
    // count); the current position when it did not go up.
    static Vec2 mouseReleasePosition(int button);

    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Touches of this frame, ended ones included (they leave at the next frame).
    static int touchCount();
    static Touch GetTouch(int index);
    // With multi-touch off only the first finger down is seen; later fingers are ignored until it lifts.
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // Injected events join the queue and take effect at the start of the next frame.
    static void Inject(const InputEvent& event);
    static void InjectPointerDown(Vec2 position, int button = 0);
    static void InjectPointerMove(Vec2 position);
    static void InjectPointerUp(Vec2 position, int button = 0);
    // A pointer event at a world point, placed on the screen by `toScreen` as it takes effect (see
    // InputEvent::world).
    static void InjectPointerAtWorld(InputEvent::Kind kind, Vec2 world, std::function<Vec2(Vec2)> toScreen, int button = 0);
    // The world point of the injected pointer event that put the pointer where it is; none once a
    // device event moved it. The same for the release of a button in this frame.
    static std::optional<Vec2> pointerWorld();
    static std::optional<Vec2> mouseReleaseWorld(int button);
    static void InjectTouch(InputEvent::Kind kind, std::int64_t finger, Vec2 position);
    static void InjectKeyDown(KeyCode key);
    static void InjectKeyUp(KeyCode key);
    static void InjectWindowEvent(InputEvent::Kind kind);

    // InputSystem internals.
    static void Reset();
    static std::vector<InputEvent> TakeQueued();
    static void BeginFrame();             // clears this frame's edges, ages the touches
    static void Apply(const InputEvent& event);
    static void ReleaseAll();             // focus lost: what is held may never be released otherwise
};

}  // namespace Engine
