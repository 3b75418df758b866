/*
 * Corrects the layout of two kinds of object when the window is portrait. Refresh does the work
 * behind the applied latch, which is set before the window is looked at, so a landscape window
 * uses up the attempt as well.
 */
#include "monetisation/portals/ResolvePortrait.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ui/SafeArea.h"

namespace Qel {

void ResolvePortraitBannerPos::Refresh() {
    if (applied) return;
    applied = true;
    if (Engine::Screen::height() < Engine::Screen::width()) return;
    Engine::Vec2 p = transform()->position();
    transform()->SetPosition({p.x, 100.0f});
}

void ResolvePortraitScreen::Update() {
    auto* rect = GetComponent<Engine::UI::RectTransform>();
    if (!rect) return;
    Engine::Vec2 size = rect->size();
    // Negative means no size has been recorded yet, so the first frame only stores one.
    if (lastSize_.x >= 0 && (size.x != lastSize_.x || size.y != lastSize_.y)) {
        applied = false;
        Refresh();
    }
    // Read again because Refresh may have changed the rectangle, which would otherwise look like
    // another resize.
    lastSize_ = rect->size();
}

void ResolvePortraitScreen::Refresh() {
    if (applied) return;
    applied = true;
    if (Engine::Screen::height() <= Engine::Screen::width()) return;
    if (auto* safe = GetComponent<Dorvel::SafeArea>()) {
        safe->ApplySafeArea(Dorvel::SafeArea::GetSafeArea());
        return;
    }
    if (auto* rect = GetComponent<Engine::UI::RectTransform>()) rect->SetAnchors({0, 0}, {1, 1});
}

}  // namespace Qel
