/*
 * Turns the pointer's state in each frame into press, release, click and drag calls on interface
 * components. Process finds the graphic under the pointer, picks the press and drag handlers when
 * the button goes down, and sends later events to those two wherever the pointer moves, until
 * release or Cancel. The handlers are held by weak references and looked up again as events are
 * sent.
 */
#include "engine/ui/PointerRouter.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Raycaster.h"

namespace Engine::UI {

Component* PointerRouter::FindHandler(GameObject* from, bool drag) {
    for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent()) {
        for (auto& c : t->gameObject()->components()) {
            auto* h = dynamic_cast<PointerHandler*>(c.get());
            if (h && c->enabled() && (drag ? h->WantsDrag() : h->WantsPress())) return c.get();
        }
        // The canvas's own object is still searched, but nothing above it.
        if (t->gameObject()->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

GameObject* PointerRouter::pressedObject() const {
    Component* c = press_.get();
    return c ? c->gameObject() : nullptr;
}

void PointerRouter::Cancel() {
    pressed_ = false;
    dragging_ = false;
    press_ = nullptr;
    drag_ = nullptr;
}

void PointerRouter::Process(const PointerState& s) {
    // Cleared one frame late, so code running after the release can still tell that the interface
    // had the press.
    if (releasedLastFrame_) {
        pressTakenByUi_ = false;
        releasedLastFrame_ = false;
    }
    Graphic* top = Raycaster::RaycastTop(s.position);
    GameObject* hit = top ? top->gameObject() : nullptr;
    hovered_ = hit;
    data_.position = s.position;
    data_.hit = hit;

    if (s.down) {
        pressed_ = true;
        dragging_ = false;
        eligibleForClick_ = true;
        pressTakenByUi_ = hit != nullptr;
        data_.pressPosition = s.position;
        data_.delta = {};
        data_.dragging = false;
        last_ = s.position;
        press_ = FindHandler(hit, false);
        drag_ = FindHandler(hit, true);
        if (auto* h = AsHandler(press_)) h->OnPointerDown(data_);
    }

    if (pressed_ && (s.held || s.up)) {
        data_.delta = s.position - last_;
        last_ = s.position;
        // Measured from where the press began, so slow movement adds up: at 3 pixels a frame a
        // threshold of 10 is passed on the fourth.
        if (!dragging_ && AsHandler(drag_) && Vec2::Distance(s.position, data_.pressPosition) >= dragThreshold) {
            dragging_ = true;
            data_.dragging = true;
            AsHandler(drag_)->OnBeginDrag(data_);
            if (press_.get() && press_.get() != drag_.get()) {
                if (auto* h = AsHandler(press_)) h->OnPointerUp(data_);
                press_ = nullptr;
                eligibleForClick_ = false;
            }
        }
        if (dragging_ && !(data_.delta == Vec2{}))
            if (auto* h = AsHandler(drag_)) h->OnDrag(data_);
    }

    if (s.up && pressed_) {
        if (auto* h = AsHandler(press_)) {
            h->OnPointerUp(data_);
            // Compares handlers, not hit objects, so releasing over another child of the same
            // button still clicks.
            if (eligibleForClick_ && FindHandler(hit, false) == press_.get()) h->OnPointerClick(data_);
        }
        if (dragging_)
            if (auto* h = AsHandler(drag_)) h->OnEndDrag(data_);
        Cancel();
        data_.dragging = false;
        releasedLastFrame_ = true;
    }
}

}  // namespace Engine::UI
