/*
 * Keeps the list of enabled renderers and the keys they are sorted by. Enabling lists a renderer
 * and disabling or destroying it takes it off, with listed_ making repeated calls harmless. The
 * layer index is cached, since sorting asks for it in every comparison.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/LiveList.h"
#include "engine/core/Log.h"
#include "engine/render/SortingLayers.h"

namespace Engine {

Renderer::Renderer() = default;

Renderer::~Renderer() { Unlist(); }

void Renderer::SetSortingLayerName(const std::string& name) {
    if (SortingLayers::IndexOf(name) < 0) Log::Warning("The sorting layer " + name + " does not exist; it sorts like Default.");
    // An unknown name is kept, so it can take effect if the layer exists at a later lookup.
    sortingLayerName_ = name;
    cachedVersion_ = -1;
}

int Renderer::sortingLayerIndex() const {
    if (cachedVersion_ != SortingLayers::version()) {
        int i = SortingLayers::IndexOf(sortingLayerName_);
        cachedLayer_ = i >= 0 ? i : SortingLayers::IndexOf("Default");
        cachedVersion_ = SortingLayers::version();
    }
    return cachedLayer_;
}

const std::vector<Renderer*>& Renderer::active() { return LiveList<Renderer>::items(); }

// Creation order breaks ties here, which the camera's stable sort gets from the list order
// instead.
bool Renderer::DrawsBefore(const Renderer* a, const Renderer* b) {
    int la = a->sortingLayerIndex(), lb = b->sortingLayerIndex();
    if (la != lb) return la < lb;
    if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
    return a->creationOrder() < b->creationOrder();
}

void Renderer::OnEnable() {
    if (listed_) return;
    // Kept in creation order, so the final sort only has to look at layers and orders.
    LiveList<Renderer>::Add(this);
    listed_ = true;
}

void Renderer::OnDisable() { Unlist(); }

void Renderer::Unlist() {
    if (!listed_) return;
    LiveList<Renderer>::Remove(this);
    listed_ = false;
}

void Renderer::Describe(TypeBuilder& t) {
    // The layer name goes through its setter, so loaded data also gets the warning and the cache
    // reset.
    t.Property("sortingLayerName", &Renderer::SetSortingLayerName).Field("sortingOrder", &Renderer::sortingOrder_);
}

}  // namespace Engine
