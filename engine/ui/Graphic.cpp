/*
 * Supplies what drawable interface elements share: a guaranteed RectTransform, lookup of the
 * owning canvas, and a rectangular hit test that subclasses may override. Also computes the clip
 * rectangle for masks.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

void Graphic::Describe(TypeBuilder& t) {
    // Colour goes through the virtual setter, so a subclass that overrides SetColor sees loaded
    // values too.
    t.Property("color", &Graphic::SetColor).Field("raycastTarget", &Graphic::raycastTarget);
}

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

bool Graphic::Raycast(Vec2 screen) const {
    RectTransform* r = rectTransform();
    return r && r->ContainsScreenPoint(screen);
}

void Mask::Describe(TypeBuilder& t) { t.Field("showMaskGraphic", &Mask::showMaskGraphic); }

Rect Mask::ScreenRect() const {
    auto* r = GetComponent<RectTransform>();
    if (!r) return {};
    Vec2 c[4];
    r->GetWorldCorners(c);
    Vec2 lo = c[0], hi = c[0];
    // Clipping is axis-aligned, so a rotated mask clips to its enclosing box: a 100x100 square
    // turned 45 degrees gives about 141x141.
    for (auto& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace Engine::UI
