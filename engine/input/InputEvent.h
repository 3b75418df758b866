#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Math.h"

namespace Engine {

// Keys the game asks about. The Android back key arrives as Escape.
enum class KeyCode { None, Escape, Return, Space, Backspace, Count };

// One platform event after mapping, the same whether it came from SDL, a test or a script.
// Positions are screen pixels, origin bottom-left, y up.
struct InputEvent {
    enum class Kind {
        PointerDown,   // mouse button pressed (button 0 primary, 1 middle, 2 right)
        PointerMove,
        PointerUp,
        TouchDown,     // a finger touched; the first finger also drives the pointer
        TouchMove,
        TouchUp,
        KeyDown,
        KeyUp,
        WindowClose,   // the window's close button or the system's quit request
        Minimised,
        Restored,
        FocusLost,
        FocusGained,
        Resized,       // width and height: the new drawable size in pixels
    };

    Kind kind = Kind::PointerMove;
    Vec2 position;                // pointer and touch kinds
    int button = 0;               // pointer kinds
    std::int64_t finger = 0;      // touch kinds: the finger's id
    KeyCode key = KeyCode::None;  // key kinds
    int width = 0;                // Resized
    int height = 0;
    // Pointer kinds, injected only (replays, tools): the world point the event means. The pixel is
    // then found as the event takes effect (resolvePosition), so it meets the view of the frame that
    // reads it, and the world point itself is kept beside it, so that a stroke drawn from it lands
    // exactly there whatever the camera (Input::pointerWorld).
    std::optional<Vec2> world;
    std::function<Vec2()> resolvePosition;

    bool isLifecycle() const {
        return kind == Kind::WindowClose || kind == Kind::Minimised || kind == Kind::Restored || kind == Kind::FocusLost ||
               kind == Kind::FocusGained || kind == Kind::Resized;
    }
};

}  // namespace Engine
