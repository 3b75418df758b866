#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/RenderContext.h"

namespace Engine {
class Texture;
}  // namespace Engine

namespace Engine::UI {

// Textured triangles of a widget, kept as a picture of their own size while they stay the same: on
// the software screen, rasterising them every frame costs far more than one blend at 1:1. The
// picture is drawn by the same rasteriser at a whole-pixel offset, without blending, and blended the
// way the rasteriser blends, so the screen gets the pixels the triangles give. Geometry that changes from frame to frame (a fade, a tween)
// is drawn directly; it is kept once it holds still for two frames.
class KeptPicture {
public:
    KeptPicture();
    ~KeptPicture();
    KeptPicture(const KeptPicture&) = delete;
    KeptPicture& operator=(const KeptPicture&) = delete;

    // vertices in the context's pixel space.
    void Draw(RenderContext& context, const std::shared_ptr<Texture>& texture, std::span<const Vertex> vertices, std::span<const int> indices);
    // Lets the picture go (the widget is hidden).
    void Release();
    bool kept() const { return !picture_.empty(); }

private:
    struct Key {
        std::shared_ptr<const Texture> texture;  // held, so that its address names it while kept
        int width = 0, height = 0;
        std::vector<Vertex> vertices;  // relative to the picture's corner, in its pixel space
        std::vector<int> indices;
        bool operator==(const Key& o) const;
    };

    Engine::Image picture_;
    std::uint64_t version_ = 0;  // names picture_'s pixels, new whenever it is made
    Key kept_, seen_;
};

}  // namespace Engine::UI
