/*
 * Scrolls a content rect inside a viewport by dragging, then lets it glide or spring back. The
 * drag handlers place the content from where the drag began, while Tick measures its speed. After
 * release Tick spends that speed and corrects the edges. Both ask Overflow for the correction and
 * move the content through SetContentPosition, which raises the change event.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/LiveList.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {
namespace {

// Critically damped approach of current to target (a spring without overshoot).
float smoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) by a polynomial that stays between 0 and 1 for positive x, so a long
    // frame can't make the spring blow up.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step passed the target from either side; it then lands there at rest.
    if ((target - current > 0) == (out > target)) {
        out = target;
        speed = 0;
    }
    return out;
}

}  // namespace

void ScrollRect::Describe(TypeBuilder& t) {
    t.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Custom<ScrollRect>("movementType", [](ScrollRect& s, const Json& j, FieldContext&) {
            // An unknown name assigns nothing, so the field keeps its value, Elastic on a new
            // component.
            std::string m = j.get<std::string>();
            if (m == "Elastic") s.movementType = MovementType::Elastic;
            else if (m == "Clamped") s.movementType = MovementType::Clamped;
            else if (m == "Unrestricted") s.movementType = MovementType::Unrestricted;
            else Log::Warning("The scroll movement type " + m + " is unknown; Elastic is used.");
        });
}

// Takes the view off the live list if it is still there; listed_ makes a second call harmless.
ScrollRect::~ScrollRect() { ScrollRect::OnDisable(); }

const std::vector<ScrollRect*>& ScrollRect::active() { return LiveList<ScrollRect>::items(); }

void ScrollRect::OnEnable() {
    if (listed_) return;
    LiveList<ScrollRect>::Add(this);
    listed_ = true;
}

void ScrollRect::OnDisable() {
    if (!listed_) return;
    LiveList<ScrollRect>::Remove(this);
    listed_ = false;
}

// Guarantees the rect that View() falls back on when no viewport is set.
void ScrollRect::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* ScrollRect::View() const { return viewport ? viewport : GetComponent<RectTransform>(); }

Rect ScrollRect::ViewBounds() const {
    RectTransform* v = View();
    return v ? v->rect() : Rect{};
}

// Boxes the four corners in the viewport's space, so a rotated or scaled content is covered by its
// axis-aligned bounds.
Rect ScrollRect::ContentBounds() const {
    RectTransform* v = View();
    if (!content || !v) return {};
    Vec2 c[4];
    content->GetWorldCorners(c);
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (auto& p : c) {
        Vec2 l = v->transform()->InverseTransformPoint(p);
        lo = {std::min(lo.x, l.x), std::min(lo.y, l.y)};
        hi = {std::max(hi.x, l.x), std::max(hi.y, l.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Tests a position without moving the content, by shifting its present bounds. This relies on the
// content being a child of the viewport, so both share units. Adding the result to the position
// brings it back to the edge.
Vec2 ScrollRect::Overflow(Vec2 contentPosition) const {
    if (!content) return {};
    Rect view = ViewBounds();
    Rect b = ContentBounds();
    Vec2 shift = contentPosition - content->anchoredPosition();
    b.x += shift.x;
    b.y += shift.y;
    Vec2 out{};
    // With a view from 0 to 100 and content 200 wide, a left edge at 5 gives -5. A left edge at
    // -120 puts the right edge at 80 and gives 20.
    auto axis = [](float bMin, float bSize, float vMin, float vSize, bool topAnchored) {
        // Content smaller than the view rests at the top (vertical) or the left (horizontal).
        if (bSize <= vSize) return topAnchored ? (vMin + vSize) - (bMin + bSize) : vMin - bMin;
        if (bMin > vMin) return vMin - bMin;
        if (bMin + bSize < vMin + vSize) return (vMin + vSize) - (bMin + bSize);
        return 0.0f;
    };
    if (horizontal) out.x = axis(b.x, b.width, view.x, view.width, false);
    if (vertical) out.y = axis(b.y, b.height, view.y, view.height, true);
    return out;
}

// Keeps the sign and grows ever more slowly towards viewSize without reaching it: a pull of 100 in
// a view of 100 gives about 35.5.
float ScrollRect::RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// A locked axis keeps its current coordinate, and the event is skipped when nothing moves.
void ScrollRect::SetContentPosition(Vec2 p) {
    if (!content) return;
    Vec2 cur = content->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p == cur) return;
    content->SetAnchoredPosition(p);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!content || !View()) return;
    dragging_ = true;
    velocity_ = {};
    // From the press, not from where the drag threshold was passed: the content stays under the finger.
    pointerStart_ = View()->ScreenToLocal(e.pressPosition);
    contentStart_ = content->anchoredPosition();
    prevPosition_ = contentStart_;
}

// Works from the drag's start rather than the last position, so the rubber band's damping doesn't
// pile up between events.
void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !content || !View()) return;
    Vec2 pointer = View()->ScreenToLocal(e.position);
    Vec2 p = contentStart_ + (pointer - pointerStart_);
    Vec2 over = Overflow(p);
    if (movementType == MovementType::Elastic) {
        // Past an edge the content follows the pointer less and less (rubber band).
        Rect view = ViewBounds();
        // Adding over gives the edge position, and the damped pull is put back on top. Pulled 100
        // past the left edge of a view 100 wide, over is -100 and the content ends about 35.5 past
        // it.
        if (over.x != 0) p.x = p.x + over.x - RubberDelta(over.x, view.width);
        if (over.y != 0) p.y = p.y + over.y - RubberDelta(over.y, view.height);
    } else if (movementType == MovementType::Clamped) {
        p += over;
    }
    SetContentPosition(p);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::Tick(float dt) {
    // A zero dt would also divide by zero in the speed measurement below.
    if (!content || dt <= 0) return;
    Vec2 pos = content->anchoredPosition();
    Vec2 over = Overflow(pos);
    if (!dragging_ && (!(over == Vec2{}) || !(velocity_ == Vec2{}))) {
        for (int axis = 0; axis < 2; ++axis) {
            float& p = axis == 0 ? pos.x : pos.y;
            float& v = axis == 0 ? velocity_.x : velocity_.y;
            float o = axis == 0 ? over.x : over.y;
            if (movementType == MovementType::Elastic && o != 0) {
                // The spring takes over the glide's speed, so content flung past an edge slows
                // down and returns without a jolt.
                p = smoothDamp(p, p + o, v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // The power makes the decay independent of frame rate: at 0.135, two half-second
                // steps leave the same speed as one full second.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Measured again because the glide above may have crossed an edge; the axis that hit
            // it loses its speed.
            Vec2 o = Overflow(pos);
            pos += o;
            if (o.x != 0) velocity_.x = 0;
            if (o.y != 0) velocity_.y = 0;
        }
        SetContentPosition(pos);
    }
    if (dragging_ && inertia) {
        Vec2 now = content->anchoredPosition();
        Vec2 v = (now - prevPosition_) / dt;
        // Blends in the newest speed, 16% at a dt of 0.016, to even out jitter. Holding the
        // pointer still before release lets the speed fade, so the content isn't flung.
        velocity_ = Vec2::Lerp(velocity_, v, std::min(1.0f, dt * 10));
    }
    prevPosition_ = content->anchoredPosition();
}

// With a view of 100 and content of 300 whose left edge is at -50, the result is 50 / 200 = 0.25.
// Content that fits has no range to divide by, so it reports an end. An elastic pull can take the
// result outside 0 to 1.
float ScrollRect::horizontalNormalizedPosition() const {
    Rect b = ContentBounds(), v = ViewBounds();
    if (b.width <= v.width) return b.x > v.x ? 1.0f : 0.0f;
    return (v.x - b.x) / (b.width - v.width);
}

float ScrollRect::verticalNormalizedPosition() const {
    Rect b = ContentBounds(), v = ViewBounds();
    if (b.height <= v.height) return b.y > v.y ? 1.0f : 0.0f;
    return (v.y - b.y) / (b.height - v.height);
}

void ScrollRect::SetHorizontalNormalizedPosition(float t) {
    if (!content || !std::isfinite(t)) return;
    Rect b = ContentBounds(), v = ViewBounds();
    // Inverts the getter: finds where the left edge must lie for t, then moves the content by the
    // difference.
    float wantMin = v.x - (b.width - v.width) * t;
    Vec2 p = content->anchoredPosition();
    p.x += wantMin - b.x;
    // SetContentPosition holds a locked axis in place, so the axis is unlocked for this call and
    // then restored.
    bool h = horizontal;
    horizontal = true;
    SetContentPosition(p);
    horizontal = h;
    velocity_.x = 0;
}

void ScrollRect::SetVerticalNormalizedPosition(float t) {
    if (!content || !std::isfinite(t)) return;
    Rect b = ContentBounds(), v = ViewBounds();
    // For a view from 0 to 100 and content 300 high, t = 1 puts the bottom at -200 and so the top
    // at 100.
    float wantMin = v.y - (b.height - v.height) * t;
    Vec2 p = content->anchoredPosition();
    p.y += wantMin - b.y;
    bool vv = vertical;
    vertical = true;
    SetContentPosition(p);
    vertical = vv;
    // Stops an earlier glide from carrying the content away from the requested place.
    velocity_.y = 0;
}

}  // namespace Engine::UI
