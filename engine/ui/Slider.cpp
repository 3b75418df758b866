/*
 * Holds a value between two bounds and shows it by driving the anchors of a fill and a handle.
 * Every change, from code, loading or the pointer, goes through Set, which limits the value,
 * updates the visuals and then notifies if asked. Pointer positions become a fraction of the
 * fill's parent, the inverse of how the fill is drawn.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

void Slider::Describe(TypeBuilder& t) {
    Selectable::Describe(t);
    // The value is clamped to the bounds in force when it is set, so they must come first: 50
    // against the default 0 to 1 becomes 1.
    t.Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Property("minValue", &Slider::SetMinValue)
        .Property("maxValue", &Slider::SetMaxValue)
        .Property("value", &Slider::SetValueWithoutNotify)
        .Custom<Slider>("direction", [](Slider& s, const Json& j, FieldContext&) {
            std::string d = j.get<std::string>();
            if (d == "LeftToRight") s.direction = SliderDirection::LeftToRight;
            else if (d == "RightToLeft") s.direction = SliderDirection::RightToLeft;
            else if (d == "BottomToTop") s.direction = SliderDirection::BottomToTop;
            else if (d == "TopToBottom") s.direction = SliderDirection::TopToBottom;
            else Log::Warning("The slider direction " + d + " is unknown; LeftToRight is used.");
        });
}

void Slider::Start() {
    Selectable::Start();
    UpdateVisuals();
}

float Slider::normalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

// Fits the current value to the new bound and redraws, without an event even if the value moves.
void Slider::SetMinValue(float v) {
    if (!std::isfinite(v)) return;
    min_ = v;
    Set(value_, false);
}

void Slider::SetMaxValue(float v) {
    if (!std::isfinite(v)) return;
    max_ = v;
    Set(value_, false);
}

// With bounds 10 and 20, 0.25 gives 12.5, or 13 with whole numbers.
void Slider::SetNormalizedValue(float t) { Set(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f), true); }

void Slider::Set(float v, bool notify) {
    if (!std::isfinite(v)) v = min_;
    // std::clamp needs ordered bounds, and they can be crossed for a while, as when the minimum
    // becomes 5 while the maximum is still 1.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    bool changed = v != value_;
    value_ = v;
    // Runs even for an equal value, since the bounds may have changed, and before the event so
    // listeners find the visuals up to date.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
    float t = std::clamp(normalizedValue(), 0.0f, 1.0f);
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = vertical ? 1 : 0;
    // Sets the anchors along the slider's axis and spans the parent fully across it. At t = 0.25
    // the fill covers 0 to 0.25, or 0.75 to 1 when reversed, with the handle at 0.75.
    auto span = [&](float from, float to, Vec2& mn, Vec2& mx) {
        mn = {0, 0};
        mx = {1, 1};
        if (axis == 0) {
            mn.x = from;
            mx.x = to;
        } else {
            mn.y = from;
            mx.y = to;
        }
    };
    if (fillRect && !fillRect->isDestroyed()) {
        Vec2 mn, mx;
        if (reverse) span(1 - t, 1, mn, mx);
        else span(0, t, mn, mx);
        fillRect->SetAnchors(mn, mx);
    }
    if (handleRect && !handleRect->isDestroyed()) {
        Vec2 mn, mx;
        float p = reverse ? 1 - t : t;
        span(p, p, mn, mx);
        handleRect->SetAnchors(mn, mx);
    }
}

void Slider::SetFromPointer(Vec2 screen) {
    // The fill's anchors are fractions of its parent, so the pointer is measured there to make the
    // fill end under it.
    RectTransform* area = fillRect && fillRect->parentRect() ? fillRect->parentRect() : GetComponent<RectTransform>();
    if (!area) return;
    Rect r = area->rect();
    Vec2 local = area->ScreenToLocal(screen);
    bool vertical = direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    // The rect's origin is its pivot, so the near edge is subtracted: width 200 with a centred
    // pivot starts at -100, and local x -50 gives 0.25.
    float t = vertical ? (r.height > 0 ? (local.y - r.y) / r.height : 0) : (r.width > 0 ? (local.x - r.x) / r.width : 0);
    SetNormalizedValue(reverse ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

// Checked on each event, so a slider disabled in mid-drag stops following the pointer.
void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

}  // namespace Engine::UI
