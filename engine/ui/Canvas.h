#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine::UI {

class RectTransform;

enum class ScreenMatchMode {
    MatchWidthOrHeight,  // blend (in log space) between fitting the width and fitting the height by `match`
    Expand,              // the whole reference area stays visible (the smaller of the two scales)
    Shrink,              // the reference area covers the screen (the larger of the two scales)
};

// The root of an interface: a screen-space layer drawn over every camera. Its rect spans the screen
// in canvas units (reference pixels) and its transform maps them to screen pixels.
// Must sit on a root object; it adds its own RectTransform when missing.
class Canvas : public Component {
public:
    static void Describe(TypeBuilder& t);
    ~Canvas() override;
    // Enabled canvases in creation order.
    static const std::vector<Canvas*>& active();

    Vec2 referenceResolution{1080, 1920};  // canvas units of the reference screen (portrait)
    ScreenMatchMode matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float match = 0;        // MatchWidthOrHeight: 0 fits the width, 1 the height
    int sortingOrder = 0;   // higher canvases draw over lower ones and get the pointer first

    // Screen pixels per canvas unit for a screen of this size.
    float ScaleFactorFor(Vec2 screenSize) const;
    float scaleFactor() const { return scaleFactor_; }
    Vec2 screenSize() const { return screenSize_; }
    RectTransform* rectTransform() const;
    // Fits the canvas to the screen: scale, position and the rect's size.
    void Fit(Vec2 screenSize);
    // Whether its tree must be laid out for a screen of this size: it changed since the last layout
    // that changed nothing (the tree's version), or the screen or its scale did.
    bool NeedsLayout(Vec2 screenSize) const;
    // After a layout pass: the tree's version when the pass began; a pass that moved nothing leaves
    // the canvas settled.
    void NoteLaidOut(std::uint64_t versionBefore);
    std::uint64_t treeVersion() const;
    // Screen pixels to canvas units measured from the canvas's bottom-left corner, and back.
    Vec2 ScreenToCanvas(Vec2 screen) const { return screen / scaleFactor_; }
    Vec2 CanvasToScreen(Vec2 canvas) const { return canvas * scaleFactor_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float scaleFactor_ = 1;
    bool listed_ = false;
    bool settled_ = false;
    std::uint64_t settledVersion_ = 0;
    Vec2 screenSize_{};
};

// Fade, input and interaction switches for a subtree.
class CanvasGroup : public Component {
public:
    static void Describe(TypeBuilder& t);

    float alpha = 1;             // multiplies the alpha of every graphic below
    bool interactable = true;    // false: buttons, toggles and sliders below ignore the pointer (still drawn)
    bool blocksRaycasts = true;  // false: the pointer passes through the whole subtree
    bool ignoreParentGroups = false;

    // Product of the alphas of the groups from this object up (stops at ignoreParentGroups).
    static float AlphaOf(const GameObject* object);
    static bool InteractableAt(const GameObject* object);
    static bool BlocksRaycastsAt(const GameObject* object);
};

}  // namespace Engine::UI
