#pragma once
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"

namespace Engine {
class Sprite;
}

namespace Engine::UI {

class KeptPicture;

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// A sprite (or a plain rectangle of colour when it has none) drawn over the element's rect.
class Image : public Graphic {
public:
    Image();
    ~Image() override;
    static void Describe(TypeBuilder& t);

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }
    // Loads a sprite by resource path ("Sprites/UI/panel"); a missing one leaves a plain rectangle.
    void SetSpritePath(const std::string& path);

    ImageType type = ImageType::Simple;
    bool preserveAspect = false;   // Simple and Filled: fit the picture inside the rect without stretching
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;            // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left
    float fillAmount = 1;          // 0..1 of the picture shown
    bool fillClockwise = true;     // Radial only
    float pixelsPerUnitMultiplier = 1;  // Sliced: thicker (below 1) or thinner (above 1) edges

    // The sprite's own size in canvas units (100 per world unit of the sprite), or 100 x 100.
    Vec2 NativeSize() const;
    void SetNativeSize();
    // The part of the rect the picture covers (own space), after preserveAspect.
    Rect DrawRect() const;

    void Draw(UiDrawContext& ctx) override;
    void OnDisable() override;

private:
    void DrawSliced(UiDrawContext& ctx, Color tint);
    void DrawFilled(UiDrawContext& ctx, Color tint);
    std::shared_ptr<Sprite> sprite_;
    std::unique_ptr<KeptPicture> sliced_;  // the nine pieces, kept while they hold still
};

}  // namespace Engine::UI
