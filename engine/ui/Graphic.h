#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine {
class RenderContext;
}

namespace Engine::UI {

class Canvas;
class RectTransform;

// What a graphic draws with: the render context in pixel space (world positions of interface
// objects are screen pixels) and the alpha of the canvas groups above it.
struct UiDrawContext {
    RenderContext& render;
    float alpha = 1;        // product of the canvas groups' alphas
    float scaleFactor = 1;  // screen pixels per canvas unit of the canvas drawing now
};

// Anything of the interface that draws and can be hit by the pointer.
class Graphic : public Component {
public:
    static void Describe(TypeBuilder& t);

    Color color() const { return color_; }  // tint; default white
    virtual void SetColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    // A second tint on top of the colour, owned by the button or toggle driving this graphic.
    void SetStateTint(Color tint) { stateTint_ = tint; }
    Color drawColor() const { return color_ * stateTint_; }
    void SetAlpha(float a) { SetColor(color_.withAlpha(a)); }
    bool raycastTarget = true;  // takes the pointer when hit

    RectTransform* rectTransform() const;
    Canvas* canvas() const;
    virtual void Draw(UiDrawContext& /*ctx*/) {}
    // Whether a screen point hits it; the rect by default.
    virtual bool Raycast(Vec2 screen) const;

    void Awake() override;

protected:
    Color color_ = Color::White();
    Color stateTint_ = Color::White();
};

// Draws nothing and takes every touch on its rect: a blocker.
class Touchable : public Graphic {};

// Clips what its children draw (and where the pointer reaches them) to its rect.
class Mask : public Component {
public:
    static void Describe(TypeBuilder& t);
    bool showMaskGraphic = true;  // draw the graphic of the mask object itself
    // The clip rectangle in screen pixels (the bounds of the rect's world corners).
    Rect ScreenRect() const;
};

}  // namespace Engine::UI
