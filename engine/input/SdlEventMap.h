#pragma once
#include <SDL.h>

#include <optional>

#include "engine/input/InputEvent.h"

namespace Engine {

// The one translation from SDL events to input events, driven by tables. Internal to engine/input.
class SdlEventMap {
public:
    // The drawable size used when an event names no live window (headless, pushed events).
    struct Screen {
        int width = 540;   // pixels
        int height = 960;
    };

    // The mapped event, or nothing for events the game does not use (key repeats, touch-made mouse
    // events: the touch itself is mapped).
    static std::optional<InputEvent> Translate(const SDL_Event& event, const Screen& fallback);
    static KeyCode MapKey(SDL_Keycode key);
};

}  // namespace Engine
