#pragma once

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

}  // namespace Dorvel
