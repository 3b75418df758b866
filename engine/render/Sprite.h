#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace Engine {

// Widths of the fixed edges of a sliced sprite, in texture pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

// A rectangle of a texture with a pivot and a pixels-per-unit scale.
//
// Sprite files live under resources/ as .svg or .png; an optional JSON beside the picture
// ("Sprites/ball.json" for "Sprites/ball.svg") sets:
//   "pixelsPerUnit": 100      texture pixels per world unit (of the picture's own size)
//   "pivot": [0.5, 0.5]       the sprite's origin, as a fraction of its size from the bottom-left
//   "border": [l, b, r, t]    sliced-drawing edges, in pixels of the picture's own size
//   "rasterScale": 1          SVG only: rasterise at this multiple of the picture's size (sharper when large)
//   "filter": "Bilinear"      or "Point"
class Sprite {
public:
    // "Sprites/ball" finds Sprites/ball.svg, then Sprites/ball.png; an exact file name works too.
    // Cached by path; null (logged once) when missing or unreadable.
    static std::shared_ptr<Sprite> Load(const std::string& path);
    static void ClearCache();
    // rect: in texture pixels, origin at the texture's bottom-left. An empty rect takes the whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect = {}, Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f, SpriteBorder border = {});

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    const SpriteBorder& border() const { return border_; }
    // Size in world units: rect / pixelsPerUnit.
    Vec2 size() const { return rect_.size() / pixelsPerUnit_; }
    const std::string& path() const { return path_; }

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vec2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100;
    SpriteBorder border_;
    std::string path_;
};

}  // namespace Engine
