#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/PointerSource.h"

namespace Engine::UI {

// Routes the primary pointer to the interface: the top-most raycast target under a press picks the
// nearest press handler and drag handler above it. A press that lands on any target is the
// interface's, even when nothing there reacts (a full-screen blocker swallows every touch).
// A drag beyond the threshold cancels the click of the pressed element.
class PointerRouter {
public:
    float dragThreshold = 10;  // screen pixels the pointer moves before a drag begins

    void Process(const PointerState& state);
    // Forgets the press in progress (the handlers get no more events for it).
    void Cancel();

    bool pointerOverUi() const { return static_cast<bool>(hovered_); }
    // From a press on the interface until the frame after its release.
    bool pressTakenByUi() const { return pressTakenByUi_; }
    bool pressed() const { return pressed_; }
    bool dragging() const { return dragging_; }
    GameObject* hoveredObject() const { return hovered_.get(); }
    GameObject* pressedObject() const;

    static Component* FindHandler(GameObject* from, bool drag);

private:
    static PointerHandler* AsHandler(const WeakRef<Component>& c) {
        return dynamic_cast<PointerHandler*>(c.get());
    }

    WeakRef<GameObject> hovered_;
    WeakRef<Component> press_, drag_;
    PointerEventData data_;
    Vec2 last_{};
    bool pressed_ = false;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    bool pressTakenByUi_ = false;
    bool releasedLastFrame_ = false;
};

}  // namespace Engine::UI
