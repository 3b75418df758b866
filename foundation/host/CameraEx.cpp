#include "foundation/host/CameraEx.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "foundation/host/CameraViewArea.h"

namespace Dorvel {

float CameraEx::FitSize(Engine::Vec2 view, float aspect) {
    if (view.y <= 0 || aspect <= 0) return view.y / 2;
    return aspect >= view.x / view.y ? view.y / 2 : view.x / aspect / 2;
}

CameraEx::Fit CameraEx::FitArea(Engine::Rect area, Engine::Vec2 pixels, ScreenBand band) {
    Fit fit{area.height / 2, area.center()};
    if (area.width <= 0 || area.height <= 0 || pixels.x <= 0 || pixels.y <= 0) return fit;
    float top = std::max(band.top, 0.0f), bottom = std::max(band.bottom, 0.0f);
    if (!std::isfinite(top) || !std::isfinite(bottom) || pixels.y - top - bottom < pixels.y / 4) top = bottom = 0;
    const float perUnit = std::min(pixels.x / area.width, (pixels.y - top - bottom) / area.height);  // pixels per world unit
    fit.orthographicSize = pixels.y / perUnit / 2;
    // The area's middle goes to the middle of the free rows, (top - bottom) / 2 pixels below the screen's.
    fit.position.y += (top - bottom) / 2 / perUnit;
    return fit;
}

Engine::Camera* CameraEx::Camera() const {
    Engine::Camera* own = targetCamera.get();
    if (own && own->isActiveAndEnabled()) return own;
    Engine::Camera* main = Engine::Camera::main();
    return main ? main : own;
}

void CameraEx::AddCover(Engine::Component& owner, const ScreenCover& cover) {
    RemoveCover(cover);
    covers_.push_back({Engine::WeakRef<Engine::Component>(&owner), &cover});
}

void CameraEx::RemoveCover(const ScreenCover& cover) {
    std::erase_if(covers_, [&cover](const Cover& c) { return c.cover == &cover; });
}

ScreenBand CameraEx::CoveredBand() {
    std::erase_if(covers_, [](const Cover& c) { return !c.owner; });
    ScreenBand band;
    for (const Cover& c : covers_) {
        if (!c.owner->isActiveAndEnabled()) continue;
        const ScreenBand b = c.cover->CoveredBand();
        band.top = std::max(band.top, b.top);
        band.bottom = std::max(band.bottom, b.bottom);
    }
    return band;
}

void CameraEx::Apply() {
    Engine::Scene* scene = gameObject() ? gameObject()->scene() : nullptr;
    if (!scene || scene->rootCount() == 0) return;  // the scene is still loading
    if (!targetCamera) targetCamera = GetComponent<Engine::Camera>();
    if (!targetCamera) return;
    Engine::Camera* camera = Camera();
    if (!camera) return;
    // Only a camera that names its area (a play field) keeps it clear of covers, and only while there
    // are any; otherwise the plain fit fills the screen under whatever is drawn over it, as the
    // screens after a level (the result, the bottle) expect.
    const auto* own = camera->GetComponent<CameraViewArea>();
    const ScreenBand band = own ? CoveredBand() : ScreenBand{};
    const bool covered = band.top > 0 || band.bottom > 0;
    const Engine::Rect area = covered ? own->area() : Engine::Rect{-viewSize.x / 2, -viewSize.y / 2, viewSize.x, viewSize.y};
    const Fit fit = FitArea(area, camera->pixelRect().size(), band);
    camera->orthographicSize = fit.orthographicSize;
    camera->transform()->SetPosition(fit.position);
}

void CameraEx::Describe(Engine::TypeBuilder& t) {
    t.Field("targetCamera", &CameraEx::targetCamera).Field("viewSize", &CameraEx::viewSize);
}

}  // namespace Dorvel
