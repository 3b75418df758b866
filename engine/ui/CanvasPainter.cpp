/*
 * Paints a canvas depth first, passing alpha and scale down by value so that siblings cannot
 * affect each other. Each object applies its groups, draws its own graphics, then recurses into
 * its children.
 */
#include "engine/ui/CanvasPainter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {

void CanvasPainter::Paint(Canvas& canvas, RenderContext& context) {
    PaintObject(canvas.gameObject(), context, 1.0f, canvas.scaleFactor());
}

void CanvasPainter::PaintObject(GameObject* object, RenderContext& context, float alpha, float scale) {
    if (!object->activeInHierarchy() || object->isDestroyed()) return;
    for (auto* g : object->GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        // Ignoring parents replaces the inherited alpha instead of multiplying it: under 0.5, a
        // group of 0.8 gives 0.4 normally and 0.8 when ignoring.
        alpha = g->ignoreParentGroups ? g->alpha : alpha * std::clamp(g->alpha, 0.0f, 1.0f);
    }
    if (alpha <= 0.001f) return;
    Mask* mask = object->GetComponent<Mask>();
    if (mask && !mask->enabled()) mask = nullptr;
    UiDrawContext ctx{context, alpha, scale};
    if (!mask || mask->showMaskGraphic)
        for (auto* g : object->GetComponents<Graphic>())
            if (g->enabled()) g->Draw(ctx);
    // Pushed after the object's own graphics, so this clip affects children only. The pop below
    // must match it, or the clip would leak to later siblings.
    if (mask) context.PushClipRect(mask->ScreenRect());
    Transform* t = object->transform();
    for (int i = 0; i < t->childCount(); ++i) PaintObject(t->GetChild(i)->gameObject(), context, alpha, scale);
    if (mask) context.PopClipRect();
}

}  // namespace Engine::UI
