#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/SortingLayers.h"

namespace Engine {
namespace {
std::vector<Renderer*>& registry() {
    static std::vector<Renderer*> list;
    return list;
}
}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() { Unlist(); }

void Renderer::SetSortingLayerName(const std::string& name) {
    if (SortingLayers::IndexOf(name) < 0) Log::Warning("The sorting layer " + name + " does not exist; it sorts like Default.");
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

const std::vector<Renderer*>& Renderer::active() { return registry(); }

bool Renderer::DrawsBefore(const Renderer* a, const Renderer* b) {
    int la = a->sortingLayerIndex(), lb = b->sortingLayerIndex();
    if (la != lb) return la < lb;
    if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
    return a->creationOrder() < b->creationOrder();
}

void Renderer::OnEnable() {
    if (listed_) return;
    auto& r = registry();
    // Kept in creation order, so the final sort only has to look at layers and orders.
    auto it = std::upper_bound(r.begin(), r.end(), this,
                               [](const Renderer* a, const Renderer* b) { return a->creationOrder() < b->creationOrder(); });
    r.insert(it, this);
    listed_ = true;
}

void Renderer::OnDisable() { Unlist(); }

void Renderer::Unlist() {
    if (!listed_) return;
    auto& r = registry();
    auto it = std::lower_bound(r.begin(), r.end(), this,
                               [](const Renderer* a, const Renderer* b) { return a->creationOrder() < b->creationOrder(); });
    if (it != r.end() && *it == this) r.erase(it);
    else r.erase(std::remove(r.begin(), r.end(), this), r.end());
    listed_ = false;
}

void Renderer::Describe(TypeBuilder& t) {
    t.Property("sortingLayerName", &Renderer::SetSortingLayerName).Field("sortingOrder", &Renderer::sortingOrder_);
}

}  // namespace Engine
