#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace Dorvel {

// Fits its rectangle's anchors to the screen's safe area plus a padding shared by every panel, so that
// fitted panels end above a banner ad.
class SafeArea : public Engine::Component {
public:
    // Added to the safe area by every SafeArea, component by component (x, y, width, height, pixels).
    // The service host writes it: y = banner height and height = minus that while a banner shows.
    static inline Engine::Rect globalSafeAreaPadding{};

    // The screen's safe area in pixels (origin bottom-left).
    static Engine::Rect GetSafeArea();
    // Anchors the rectangle to cover area exactly; offsets are left as set.
    void ApplySafeArea(Engine::Rect area);
    // Fits to the screen safe area now, without the global padding.
    void ForceApplySafeArea();

    Engine::Rect lastSafeArea() const { return lastSafeArea_; }
    Engine::UI::RectTransform* rectTransform();

    void Start() override;
    void Update() override;

private:
    void Fit();

    Engine::WeakRef<Engine::UI::RectTransform> rectTransform_;
    Engine::Rect lastSafeArea_{};  // the area last applied; all zero at creation
};

}  // namespace Dorvel
