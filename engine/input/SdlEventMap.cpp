/*
 * Turns one SDL event into at most one InputEvent and keeps no state between calls. Translate
 * finds the row of kMappings for the event's type and hands the event and the fallback screen to
 * that row's function, which fills in the result or returns nothing to drop the event. Pointer and
 * touch functions get their positions through frameOf, so both end up in the same bottom-left
 * pixel space. Supporting another SDL event type means a new row, plus a function of the shared
 * signature if no existing one fits.
 */
#include "engine/input/SdlEventMap.h"

#include <array>
#include <utility>

namespace Engine {
namespace {

using Kind = InputEvent::Kind;

struct KeyEntry {
    SDL_Keycode sdl;
    KeyCode key;
};
constexpr std::array kKeys{
    KeyEntry{SDLK_ESCAPE, KeyCode::Escape},
    KeyEntry{SDLK_AC_BACK, KeyCode::Escape},  // Android's back key
    KeyEntry{SDLK_RETURN, KeyCode::Return},
    KeyEntry{SDLK_KP_ENTER, KeyCode::Return},
    KeyEntry{SDLK_SPACE, KeyCode::Space},
    KeyEntry{SDLK_BACKSPACE, KeyCode::Backspace},
};

struct WindowEntry {
    Uint8 sdl;
    Kind kind;
};
constexpr std::array kWindowEvents{
    WindowEntry{SDL_WINDOWEVENT_CLOSE, Kind::WindowClose},
    WindowEntry{SDL_WINDOWEVENT_MINIMIZED, Kind::Minimised},
    WindowEntry{SDL_WINDOWEVENT_RESTORED, Kind::Restored},
    WindowEntry{SDL_WINDOWEVENT_FOCUS_LOST, Kind::FocusLost},
    WindowEntry{SDL_WINDOWEVENT_FOCUS_GAINED, Kind::FocusGained},
    WindowEntry{SDL_WINDOWEVENT_SIZE_CHANGED, Kind::Resized},
};

struct Mapping {
    Uint32 type;
    std::optional<InputEvent> (*translate)(const SDL_Event&, const SdlEventMap::Screen&);
};

// Window points to drawable pixels, flipped so that y grows upwards. A mouse position names a pixel:
// its centre is taken.
struct Frame {
    float scaleX = 1, scaleY = 1;
    int width = 0, height = 0;
};

// Starts from scale 1 and the fallback size, then replaces scale and size together only when the
// window exists and all four lengths are positive, so neither division meets a zero. A window 400
// points wide that draws 800 pixels gives scaleX 2 and width 800.
Frame frameOf(Uint32 windowId, const SdlEventMap::Screen& fallback) {
    Frame f{1, 1, fallback.width, fallback.height};
    if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
        int pw = 0, ph = 0, px = 0, py = 0;
        SDL_GetWindowSize(w, &pw, &ph);
        SDL_GetWindowSizeInPixels(w, &px, &py);
        if (pw > 0 && ph > 0 && px > 0 && py > 0) {
            f.scaleX = static_cast<float>(px) / static_cast<float>(pw);
            f.scaleY = static_cast<float>(py) / static_cast<float>(ph);
            f.width = px;
            f.height = py;
        }
    }
    return f;
}

Vec2 mousePixel(Uint32 windowId, int x, int y, const SdlEventMap::Screen& fallback) {
    Frame f = frameOf(windowId, fallback);
    // The half is added in points, before scaling. With a height of 800 pixels and scaleY 2, the
    // top row y = 0 becomes 800 - 0.5 * 2 = 799, and the bottom row y = 399 becomes 800 - 399.5 *
    // 2 = 1.
    return {(static_cast<float>(x) + 0.5f) * f.scaleX, static_cast<float>(f.height) - (static_cast<float>(y) + 0.5f) * f.scaleY};
}

// SDL reports touches as fractions of the window from its top-left corner, so only the pixel size
// is needed and the scale is left alone. At a height of 960, y = 0.25 gives 720.
Vec2 touchPixel(Uint32 windowId, float x, float y, const SdlEventMap::Screen& fallback) {
    Frame f = frameOf(windowId, fallback);
    return {x * static_cast<float>(f.width), (1.0f - y) * static_cast<float>(f.height)};
}

// Numbers the buttons from 0, unlike SDL, which starts at 1. Other buttons, such as the side ones,
// give nothing, and mouseButtonEvent then drops the whole event.
std::optional<int> mouseButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_MIDDLE: return 1;
        case SDL_BUTTON_RIGHT: return 2;
        default: return std::nullopt;
    }
}

std::optional<InputEvent> mouseButtonEvent(const SDL_Event& e, const SdlEventMap::Screen& s) {
    // Without this, one tap could arrive both as TouchDown and as PointerDown.
    if (e.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
    auto b = mouseButton(e.button.button);
    if (!b) return std::nullopt;
    InputEvent out;
    out.kind = e.type == SDL_MOUSEBUTTONDOWN ? Kind::PointerDown : Kind::PointerUp;
    out.button = *b;
    out.position = mousePixel(e.button.windowID, e.button.x, e.button.y, s);
    return out;
}

std::optional<InputEvent> mouseMotion(const SDL_Event& e, const SdlEventMap::Screen& s) {
    if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
    InputEvent out;
    out.kind = Kind::PointerMove;
    out.position = mousePixel(e.motion.windowID, e.motion.x, e.motion.y, s);
    return out;
}

std::optional<InputEvent> finger(const SDL_Event& e, const SdlEventMap::Screen& s) {
    InputEvent out;
    out.kind = e.type == SDL_FINGERDOWN ? Kind::TouchDown : e.type == SDL_FINGERUP ? Kind::TouchUp : Kind::TouchMove;
    out.finger = static_cast<std::int64_t>(e.tfinger.fingerId);
    out.position = touchPixel(e.tfinger.windowID, e.tfinger.x, e.tfinger.y, s);
    return out;
}

std::optional<InputEvent> keyEvent(const SDL_Event& e, const SdlEventMap::Screen&) {
    // Holding a key down gives a single KeyDown, however long it is held.
    if (e.key.repeat) return std::nullopt;
    KeyCode k = SdlEventMap::MapKey(e.key.keysym.sym);
    if (k == KeyCode::None) return std::nullopt;
    InputEvent out;
    out.kind = e.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp;
    out.key = k;
    return out;
}

// Yields the same kind as the close row of kWindowEvents. SDL can send both when the last window
// closes, so a consumer may receive WindowClose twice.
std::optional<InputEvent> quitEvent(const SDL_Event&, const SdlEventMap::Screen&) {
    InputEvent out;
    out.kind = Kind::WindowClose;
    return out;
}

std::optional<InputEvent> windowEvent(const SDL_Event& e, const SdlEventMap::Screen& s) {
    for (const auto& w : kWindowEvents) {
        if (w.sdl != e.window.event) continue;
        InputEvent out;
        out.kind = w.kind;
        if (w.kind == Kind::Resized) {
            // The event's own size serves as frameOf's fallback: a live window gives its pixel
            // size, a vanished one the size in the event. A side that is still not positive is
            // taken from the screen passed in.
            Frame f = frameOf(e.window.windowID, {e.window.data1, e.window.data2});
            out.width = f.width > 0 ? f.width : s.width;
            out.height = f.height > 0 ? f.height : s.height;
        }
        return out;
    }
    return std::nullopt;
}

constexpr std::array kMappings{
    Mapping{SDL_MOUSEBUTTONDOWN, mouseButtonEvent},
    Mapping{SDL_MOUSEBUTTONUP, mouseButtonEvent},
    Mapping{SDL_MOUSEMOTION, mouseMotion},
    Mapping{SDL_FINGERDOWN, finger},
    Mapping{SDL_FINGERMOTION, finger},
    Mapping{SDL_FINGERUP, finger},
    Mapping{SDL_KEYDOWN, keyEvent},
    Mapping{SDL_KEYUP, keyEvent},
    Mapping{SDL_QUIT, quitEvent},
    Mapping{SDL_WINDOWEVENT, windowEvent},
};

}  // namespace

// A linear search is enough for so short a table. None tells keyEvent to drop the key.
KeyCode SdlEventMap::MapKey(SDL_Keycode key) {
    for (const auto& k : kKeys)
        if (k.sdl == key) return k.key;
    return KeyCode::None;
}

std::optional<InputEvent> SdlEventMap::Translate(const SDL_Event& event, const Screen& fallback) {
    for (const auto& m : kMappings)
        if (m.type == event.type) return m.translate(event, fallback);
    return std::nullopt;
}

}  // namespace Engine
