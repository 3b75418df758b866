/*
 * Turns the layout of a panel's edge-pinned children into the depth of the top and bottom rows
 * they cover. Depths are gathered in canvas units, the deepest child winning on each side, and
 * scaled to pixels only at the end.
 */
#include "foundation/host/ScreenCover.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Dorvel {

ScreenBand PinnedRowsBand(const Engine::UI::Canvas& canvas, Engine::Transform& panel,
                          std::initializer_list<const Engine::GameObject*> skip) {
    float top = 0, bottom = 0;
    for (int i = 0; i < panel.childCount(); ++i) {
        const Engine::GameObject* child = panel.GetChild(i)->gameObject();
        const auto* r = child->GetComponent<Engine::UI::RectTransform>();
        // Only with equal vertical anchors is sizeDelta.y the height itself, so stretched children
        // are passed over.
        if (!r || std::find(skip.begin(), skip.end(), child) != skip.end() || r->anchorMin().y != r->anchorMax().y) continue;
        const float height = r->sizeDelta().y;
        // With position -20, pivot 0.5 and height 100, the lower edge is 20 + 50 = 70 units down.
        if (r->anchorMin().y >= 1) top = std::max(top, -r->anchoredPosition().y + r->pivot().y * height);
        else if (r->anchorMin().y <= 0) bottom = std::max(bottom, r->anchoredPosition().y + (1 - r->pivot().y) * height);
    }
    const float scale = canvas.ScaleFactorFor({static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height())});
    return {top * scale, bottom * scale};
}

}  // namespace Dorvel
