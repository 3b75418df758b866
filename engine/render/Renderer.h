#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/RenderContext.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine {

// Base of everything a camera draws. Order: sorting layer (SortingLayers), then sortingOrder, then
// creation order; lower draws first (further back). A camera draws a renderer when the object's layer
// is in its culling mask and the bounds meet its view.
class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    const std::string& sortingLayerName() const { return sortingLayerName_; }
    // An unknown name logs a warning and sorts like "Default".
    void SetSortingLayerName(const std::string& name);
    int sortingLayerIndex() const;
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Draws in world space; the context is set up for the camera.
    virtual void Draw(RenderContext& context) = 0;
    // World-space box of what Draw covers; an empty one is never drawn.
    virtual Rect bounds() const = 0;

    // Enabled renderers in creation order.
    static const std::vector<Renderer*>& active();
    // True when a sorts before (draws behind) b.
    static bool DrawsBefore(const Renderer* a, const Renderer* b);

    static void Describe(TypeBuilder& t);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Unlist();

    std::string sortingLayerName_ = "Default";  // name in SortingLayers
    int sortingOrder_ = 0;                       // order within the sorting layer
    mutable int cachedLayer_ = -1;
    mutable int cachedVersion_ = -1;
    bool listed_ = false;
};

}  // namespace Engine
