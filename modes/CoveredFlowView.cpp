/*
 * Reports the screen space taken by the HUD to the camera fitter for as long as the screen is
 * enabled. OnEnable adds the screen as a cover and OnDisable removes it; CoveredBand answers with
 * HudBand, skipping no widget and adding no banner space.
 */
#include "modes/CoveredFlowView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/host/CameraEx.h"
#include "foundation/ui/SafeArea.h"

namespace Water::Flows::Views {

void CoveredFlowView::Describe(Engine::TypeBuilder& t) { t.Field("panelGame", &CoveredFlowView::panelGame); }

void CoveredFlowView::OnEnable() {
    if (auto* fitter = Dorvel::CameraEx::InstanceIfAlive()) fitter->AddCover(*this, *this);
}

void CoveredFlowView::OnDisable() {
    if (auto* fitter = Dorvel::CameraEx::InstanceIfAlive()) fitter->RemoveCover(*this);
}

Dorvel::ScreenBand CoveredFlowView::CoveredBand() const { return HudBand({}, false); }

Dorvel::ScreenBand CoveredFlowView::HudBand(std::initializer_list<const Engine::GameObject*> skip, bool clearOfBanner) const {
    const auto* canvas = GetComponent<Engine::UI::Canvas>();
    // Without a canvas or a visible HUD the band is a default one.
    if (!canvas || !panelGame || !panelGame->activeInHierarchy()) return {};
    Dorvel::ScreenBand band = Dorvel::PinnedRowsBand(*canvas, *panelGame->transform(), skip);
    // The max keeps negative padding from shrinking the band: 120 with padding 50 gives 170, with
    // -10 it stays 120.
    if (clearOfBanner) band.bottom += std::max(0.0f, Dorvel::SafeArea::globalSafeAreaPadding.y);
    return band;
}

}  // namespace Water::Flows::Views
