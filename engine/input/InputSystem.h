#pragma once
#include <cstdint>

#include "engine/core/Runtime.h"
#include "engine/input/InputEvent.h"

namespace Engine {

// Brings the platform's events into the frame: at the start of every frame it reads SDL's events
// (the only place they are read), then the injected ones, then the script's (ScriptedInput), and
// updates Input. Window events become application notices: minimise and restore pause and resume,
// focus changes are focus notices, and closing delivers what a phone sends before the process ends
// (pause, focus loss) and then asks the runtime to quit.
class InputSystem : public EngineSystem {
public:
    struct Options {
        bool pumpSdlEvents = true;  // read SDL's event queue (also useful headless: Ctrl+C closes cleanly)
        int width = 540;            // screen size in pixels until the window reports its own
        int height = 960;
    };

    explicit InputSystem(Options options);
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    void BeginFrame() override;

    // Pause, focus loss and the quit request, each at most once, as a closing window delivers them.
    void Close();
    bool closing() const { return closing_; }
    bool paused() const { return paused_; }
    bool focused() const { return focused_; }
    int screenWidth() const { return width_; }    // pixels
    int screenHeight() const { return height_; }

private:
    void Handle(const InputEvent& event);
    void SetPaused(bool paused);
    void SetFocused(bool focused);

    bool pump_ = false;
    int width_;
    int height_;
    bool paused_ = false;
    bool focused_ = true;
    bool closing_ = false;
};

}  // namespace Engine
