#pragma once
#include "engine/core/Math.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

// One pointer's state as the interface sees it during a press.
struct PointerEventData {
    Vec2 position;          // screen pixels, origin bottom-left
    Vec2 pressPosition;     // where the press began
    Vec2 delta;             // movement since the last frame, pixels
    GameObject* hit = nullptr;  // top-most graphic's object under the pointer (may be null)
    bool dragging = false;
};

// Mixed into components that take pointer events. The router finds, from the top-most graphic hit,
// the nearest object upwards with a handler that wants presses (and separately one that wants drags).
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual bool WantsPress() const { return true; }
    virtual bool WantsDrag() const { return false; }
    virtual void OnPointerDown(PointerEventData&) {}
    virtual void OnPointerUp(PointerEventData&) {}
    // Released over the same handler it was pressed on, without a drag in between.
    virtual void OnPointerClick(PointerEventData&) {}
    virtual void OnBeginDrag(PointerEventData&) {}
    virtual void OnDrag(PointerEventData&) {}
    virtual void OnEndDrag(PointerEventData&) {}
};

}  // namespace Engine::UI
