#pragma once
#include <memory>
#include <string>

#include "engine/render/Texture.h"

namespace Engine {

// A texture cameras and the render context can draw into. A camera with a target renders into it
// before the cameras that draw to the screen; the texture can then be drawn like any other.
class RenderTexture : public Texture {
public:
    // Size in pixels (at least 1x1; at most 8192 each way, clamped with a warning).
    static std::shared_ptr<RenderTexture> Create(int width, int height, FilterMode filter = FilterMode::Bilinear);

    // Copies the pixels back to memory; an empty image (logged) when no renderer runs.
    Image ReadPixels();
    // ReadPixels, then Image::SavePNG (temporary file, then rename).
    bool SavePNG(const std::string& path);

private:
    RenderTexture(int width, int height, FilterMode filter) : Texture(Kind::Target, width, height, filter) {}
};

}  // namespace Engine
