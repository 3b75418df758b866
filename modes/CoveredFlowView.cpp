#include "modes/CoveredFlowView.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "foundation/host/CameraEx.h"

namespace Water::Flows::Views {

void CoveredFlowView::Describe(Engine::TypeBuilder& t) { t.Field("panelGame", &CoveredFlowView::panelGame); }

void CoveredFlowView::OnEnable() {
    if (auto* fitter = Dorvel::CameraEx::InstanceIfAlive()) fitter->AddCover(*this, *this);
}

void CoveredFlowView::OnDisable() {
    if (auto* fitter = Dorvel::CameraEx::InstanceIfAlive()) fitter->RemoveCover(*this);
}

Dorvel::ScreenBand CoveredFlowView::CoveredBand() const {
    const auto* canvas = GetComponent<Engine::UI::Canvas>();
    if (!canvas || !panelGame || !panelGame->activeInHierarchy()) return {};
    // Hidden rows count too, so that the field does not move when a countdown comes up.
    float top = 0, bottom = 0;
    Engine::Transform* panel = panelGame->transform();
    for (int i = 0; i < panel->childCount(); ++i) {
        const auto* r = panel->GetChild(i)->gameObject()->GetComponent<Engine::UI::RectTransform>();
        if (!r || r->anchorMin().y != r->anchorMax().y) continue;
        const float height = r->sizeDelta().y;
        if (r->anchorMin().y >= 1) top = std::max(top, -r->anchoredPosition().y + r->pivot().y * height);
        else if (r->anchorMin().y <= 0) bottom = std::max(bottom, r->anchoredPosition().y + (1 - r->pivot().y) * height);
    }
    const float scale = canvas->ScaleFactorFor({static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height())});
    return {top * scale, bottom * scale};
}

}  // namespace Water::Flows::Views
