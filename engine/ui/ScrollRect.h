#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/resources/TypeRegistry.h"
#include "engine/ui/PointerHandler.h"

namespace Engine::UI {

class RectTransform;

enum class MovementType {
    Unrestricted,  // the content may leave the viewport
    Elastic,       // it may be pulled past the edges and springs back
    Clamped,       // it stops at the edges
};

// A viewport showing part of a larger content rect, moved by dragging, with inertia after release.
// The content must be a child of the viewport (the viewport is this object's rect when not set).
// Normalised positions: 0 is the left/bottom end, 1 the right/top end.
class ScrollRect : public Component, public PointerHandler {
public:
    static void Describe(TypeBuilder& t);

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;         // seconds the content takes to spring back
    bool inertia = true;
    float decelerationRate = 0.135f; // fraction of the speed left after one second
    Event<Vec2> onValueChanged;      // the normalised position after every move

    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool dragging() const { return dragging_; }

    float horizontalNormalizedPosition() const;
    float verticalNormalizedPosition() const;
    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetHorizontalNormalizedPosition(float v);
    void SetVerticalNormalizedPosition(float v);
    void SetNormalizedPosition(Vec2 v) {
        SetHorizontalNormalizedPosition(v.x);
        SetVerticalNormalizedPosition(v.y);
    }

    // Content and viewport bounds in the viewport's space.
    Rect ContentBounds() const;
    Rect ViewBounds() const;

    bool WantsPress() const override { return false; }
    bool WantsDrag() const override { return true; }
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    // Springs back, glides and clamps; the interface system calls it after the layout, on real time.
    void Tick(float dt);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~ScrollRect() override;
    // Enabled scroll views in creation order.
    static const std::vector<ScrollRect*>& active();

private:
    bool listed_ = false;
    RectTransform* View() const;
    // How far the content must move to sit inside the view on each scrolling axis (0 when inside).
    Vec2 Overflow(Vec2 contentPosition) const;
    void SetContentPosition(Vec2 p);
    static float RubberDelta(float overStretch, float viewSize);

    Vec2 pointerStart_{}, contentStart_{}, prevPosition_{}, velocity_{};
    bool dragging_ = false;
};

}  // namespace Engine::UI
