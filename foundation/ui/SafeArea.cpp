/*
 * Keeps a rectangle's anchors on the padded safe area by checking it at the start and on each
 * update, and applies it only when it differs from the area last applied.
 */
#include "foundation/ui/SafeArea.h"

#include "engine/render/Screen.h"
#include "engine/ui/UiSystem.h"

namespace Dorvel {

using Engine::Rect;
using Engine::Vec2;

namespace {

Vec2 ScreenSize() {
    if (auto* ui = Engine::UI::UiSystem::Current()) return ui->screenSize();
    return {static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height())};
}

}  // namespace

Rect SafeArea::GetSafeArea() {
    if (auto* ui = Engine::UI::UiSystem::Current()) return ui->safeArea();
    Vec2 size = ScreenSize();
    return {0, 0, size.x, size.y};
}

Engine::UI::RectTransform* SafeArea::rectTransform() {
    if (!rectTransform_) rectTransform_ = GetComponent<Engine::UI::RectTransform>();
    return rectTransform_.get();
}

void SafeArea::ApplySafeArea(Rect area) {
    Vec2 screen = ScreenSize();
    // Leaving before lastSafeArea_ is written lets Fit see a difference and try again on a later
    // update.
    if (screen.x <= 0 || screen.y <= 0) return;  // no screen yet: keep the layout until there is one
    if (auto* rect = rectTransform())
        rect->SetAnchors({area.x / screen.x, area.y / screen.y}, {(area.x + area.width) / screen.x, (area.y + area.height) / screen.y});
    lastSafeArea_ = area;
}

void SafeArea::ForceApplySafeArea() { ApplySafeArea(GetSafeArea()); }

void SafeArea::Fit() {
    Rect safe = GetSafeArea();
    const Rect& pad = globalSafeAreaPadding;
    // On a 1000 x 2000 screen, a safe area of (0, 100, 1000, 1800) and a 150 pixel banner give (0,
    // 250, 1000, 1650): the y anchors run from 0.125 to 0.95, so the bottom rises and the top
    // stays.
    Rect padded{safe.x + pad.x, safe.y + pad.y, safe.width + pad.width, safe.height + pad.height};
    if (!(padded == lastSafeArea_)) ApplySafeArea(padded);
}

void SafeArea::Start() { Fit(); }
void SafeArea::Update() { Fit(); }

}  // namespace Dorvel
