#pragma once
#include <initializer_list>

namespace Engine {
class GameObject;
class Transform;
namespace UI {
class Canvas;
}
}  // namespace Engine

namespace Dorvel {

// Screen rows an interface keeps for itself: pixels from the top edge and from the bottom edge.
struct ScreenBand {
    float top = 0;
    float bottom = 0;
};

// An interface drawn over the world (a level's controls) whose rows the camera fit keeps the view area
// out of. Higher layers implement it and register with CameraEx, which asks it on every frame.
class ScreenCover {
public:
    // The rows covered at the current screen size; none while the interface is not shown.
    virtual ScreenBand CoveredBand() const = 0;

protected:
    ~ScreenCover() = default;
};

// The rows a panel's children pinned to its top or bottom edge take, in screen pixels. Measured from
// the layout (anchors, position, size), not from the drawn transforms, so that a nudge or a pop-in
// does not shake the camera; hidden rows count too, so that the field does not move when a countdown
// comes up. The children in `skip` (a floating hint hand) are left out.
ScreenBand PinnedRowsBand(const Engine::UI::Canvas& canvas, Engine::Transform& panel,
                          std::initializer_list<const Engine::GameObject*> skip = {});

}  // namespace Dorvel
