#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/render/RenderTexture.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine {

enum class CameraClearFlags {
    SolidColor,  // fill the viewport with backgroundColor first
    Nothing,     // draw over what is there
};

// An orthographic camera looking at the world from its transform's position (rotation is ignored).
// Screen points are pixels with the origin at the bottom-left corner, y up; viewport points are
// 0..1 over the camera's rectangle. A camera with a target texture draws into it, before every
// camera that draws to the screen.
class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float orthographicSize = 5;                          // world units from the view's middle to its top edge
    Color backgroundColor{0.93f, 0.95f, 0.97f, 1};       // clear colour
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Rect rect{0, 0, 1, 1};                               // viewport on the target, normalised, origin bottom-left
    float depth = 0;                                     // lower draws first
    std::uint32_t cullingMask = Layers::kAll;            // object layers drawn
    std::shared_ptr<RenderTexture> targetTexture;        // null: the screen

    int targetWidth() const;   // pixels of the target (the screen or the texture)
    int targetHeight() const;
    Rect pixelRect() const;    // viewport in target pixels
    float aspect() const;      // viewport width / height
    // The world rectangle the camera shows.
    Rect worldRect() const;

    Vec2 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec2 world) const;
    Vec2 ViewportToWorldPoint(Vec2 viewport) const;
    Vec2 WorldToViewportPoint(Vec2 world) const;
    Vec2 ScreenToViewportPoint(Vec2 screen) const;

    // Renders this camera once now into its target (for captures); false when no RenderSystem runs.
    bool Render();

    // The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    // Enabled cameras in creation order.
    static const std::vector<Camera*>& allCameras();

    void OnEnable() override;
    void OnDisable() override;
    static void Describe(TypeBuilder& t);

private:
    void Unlist();
    bool listed_ = false;
};

}  // namespace Engine
