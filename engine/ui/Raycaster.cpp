/*
 * Finds the graphics under a screen point by walking the canvases from front to back. Collect
 * visits each object tree in reverse drawing order and appends hits, so the first entry is the
 * top-most; RaycastTop stops there, while RaycastAll goes through the remaining trees.
 */
#include "engine/ui/Raycaster.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

std::vector<Canvas*> Raycaster::CanvasesInDrawOrder() {
    if (!Runtime::Current()) return {};
    std::vector<Canvas*> canvases;
    // Canvases with a parent are left out here; a nested one is reached while walking the tree
    // above it.
    for (Canvas* c : Canvas::active())
        if (!c->isDestroyed() && c->isActiveAndEnabled() && !c->transform()->parent()) canvases.push_back(c);
    // The stable sort keeps canvases of equal order in the sequence of the active list.
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

void Raycaster::Collect(GameObject* object, Vec2 screen, std::vector<Graphic*>& out, bool firstOnly) {
    if (!object->activeInHierarchy() || object->isDestroyed()) return;
    for (auto* g : object->GetComponents<CanvasGroup>())
        if (g->enabled() && !g->blocksRaycasts) return;
    // A miss drops the object's own graphics as well as its children.
    if (auto* m = object->GetComponent<Mask>(); m && m->enabled()) {
        auto* r = object->GetComponent<RectTransform>();
        if (r && !r->ContainsScreenPoint(screen)) return;
    }
    Transform* t = object->transform();
    for (int i = t->childCount() - 1; i >= 0; --i) {
        Collect(t->GetChild(i)->gameObject(), screen, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
    for (auto* g : object->GetComponents<Graphic>())
        if (g->enabled() && g->raycastTarget && g->Raycast(screen)) {
            // An object is reported once at most, however many of its graphics are hit.
            out.push_back(g);
            return;
        }
}

Graphic* Raycaster::RaycastTop(Vec2 screen) {
    auto canvases = CanvasesInDrawOrder();
    std::vector<Graphic*> out;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Collect((*it)->gameObject(), screen, out, true);
        if (!out.empty()) return out.front();
    }
    return nullptr;
}

std::vector<Graphic*> Raycaster::RaycastAll(Vec2 screen) {
    auto canvases = CanvasesInDrawOrder();
    std::vector<Graphic*> out;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) Collect((*it)->gameObject(), screen, out, false);
    return out;
}

}  // namespace Engine::UI
