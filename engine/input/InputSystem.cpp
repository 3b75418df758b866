/*
 * Feeds a frame's events into Input and turns window events into pause, focus and quit notices for
 * the runtime. BeginFrame ages the old state first, then sends each event through Handle, which
 * either applies it to Input or changes the flags here. Once closing_ is set, Handle drops
 * whatever follows.
 */
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlEventMap.h"

namespace Engine {

InputSystem::InputSystem(Options options) : width_(options.width), height_(options.height) {
    // Input's state is static and outlives any one InputSystem, so a new one starts by clearing
    // it.
    Input::Reset();
    if (options.pumpSdlEvents) {
        if (SDL_InitSubSystem(SDL_INIT_EVENTS) == 0) pump_ = true;
        else Log::Warning(std::string("SDL's event queue could not be opened (") + SDL_GetError() + "); only injected input is seen.");
    }
}

InputSystem::~InputSystem() {
    // SDL counts subsystem starts, so only a successful start is matched by a quit.
    if (pump_) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void InputSystem::BeginFrame() {
    Input::BeginFrame();
    if (pump_) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (auto mapped = SdlEventMap::Translate(e, {width_, height_})) Handle(*mapped);
    }
    for (const auto& e : Input::TakeQueued()) Handle(e);
    // A frame count of 1 plays the script's frame 0. The script comes last, so it sees a size
    // changed by this frame's Resized events.
    if (Runtime* rt = Runtime::Current())
        if (auto* script = rt->system<ScriptedInput>())
            for (const auto& e : script->TakeDue(Time::frameCount() - 1, width_, height_)) Handle(e);
}

void InputSystem::Handle(const InputEvent& e) {
    if (!e.isLifecycle()) {
        if (!closing_) Input::Apply(e);
        return;
    }
    if (closing_) return;  // nothing resumes a closing app
    switch (e.kind) {
        case InputEvent::Kind::WindowClose: Close(); break;
        case InputEvent::Kind::Minimised: SetPaused(true); break;
        case InputEvent::Kind::Restored: SetPaused(false); break;
        case InputEvent::Kind::FocusLost:
            // Released before the notice goes out, so code that reacts to the focus loss finds
            // nothing held.
            Input::ReleaseAll();
            SetFocused(false);
            break;
        case InputEvent::Kind::FocusGained: SetFocused(true); break;
        case InputEvent::Kind::Resized:
            if (e.width > 0 && e.height > 0) {
                width_ = e.width;
                height_ = e.height;
            }
            break;
        default: break;
    }
}

void InputSystem::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (Runtime* rt = Runtime::Current()) rt->SendPause(paused);
}

void InputSystem::SetFocused(bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    if (Runtime* rt = Runtime::Current()) rt->SendFocus(focused);
}

void InputSystem::Close() {
    if (closing_) return;
    // Set before the notices, so a handler that calls Close again returns at once. An app already
    // paused gets no second pause.
    closing_ = true;
    Input::ReleaseAll();
    SetPaused(true);
    SetFocused(false);
    if (Runtime* rt = Runtime::Current()) rt->RequestQuit();
}

}  // namespace Engine
