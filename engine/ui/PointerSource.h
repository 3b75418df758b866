#pragma once
#include <deque>

#include "engine/core/Math.h"

namespace Engine::UI {

// The primary pointer for one frame.
struct PointerState {
    Vec2 position;      // screen pixels, origin bottom-left
    bool down = false;  // went down this frame
    bool held = false;
    bool up = false;    // went up this frame
};

// Where the interface reads the pointer from once per frame.
class PointerSource {
public:
    virtual ~PointerSource() = default;
    virtual PointerState Read() = 0;
};

// The engine's input module (mouse and first finger).
class InputPointerSource final : public PointerSource {
public:
    PointerState Read() override;
};

// Pointer steps given by code (tests, tools): each queued step is one frame's state.
class ManualPointerSource final : public PointerSource {
public:
    void Press(Vec2 p) { queue_.push_back({p, true, true, false}); }
    void MoveTo(Vec2 p) { queue_.push_back({p, false, true, false}); }
    void Release(Vec2 p) { queue_.push_back({p, false, false, true}); }
    void Hover(Vec2 p) { queue_.push_back({p, false, false, false}); }
    PointerState Read() override;
    bool idle() const { return queue_.empty(); }

private:
    std::deque<PointerState> queue_;
    PointerState last_;
};

}  // namespace Engine::UI
