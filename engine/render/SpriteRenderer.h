#pragma once
#include <memory>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace Engine {

enum class SpriteDrawMode {
    Simple,  // the sprite at its own size, scaled by the transform
    Sliced,  // the sprite stretched to `size`, its border edges kept at their own size
};

// Draws a sprite at the object's transform, tinted by a colour.
class SpriteRenderer : public Renderer {
public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    // Loads by resource path ("Sprites/Glass"); an empty path clears the sprite.
    void SetSpritePath(const std::string& path);

    Color color = Color::White();                 // tint multiplied into the picture
    bool flipX = false;                           // mirror left-right about the pivot
    bool flipY = false;                           // mirror top-bottom about the pivot
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size{1, 1};                              // world units before the transform's scale; Sliced mode only

    void Draw(RenderContext& context) override;
    Rect bounds() const override;
    // The drawn rectangle in local units (before the transform), pivot at the origin.
    Rect localRect() const;

    static void Describe(TypeBuilder& t);

private:
    // Local to world, with the flips about the pivot.
    Affine2 drawMatrix() const;
    void DrawSliced(RenderContext& context, const Affine2& m);

    std::shared_ptr<Sprite> sprite_;
};

}  // namespace Engine
