/*
 * Makes textures that can be drawn into and copies their pixels back to memory. Reading switches
 * SDL's render target for a moment and puts the earlier one back, so it can happen between other
 * drawing.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Log.h"
#include "engine/render/TextureAccess.h"

namespace Engine {

std::shared_ptr<RenderTexture> RenderTexture::Create(int width, int height, FilterMode filter) {
    constexpr int kMax = 8192;
    if (width < 1 || height < 1 || width > kMax || height > kMax) {
        Log::Warning("A render texture of " + std::to_string(width) + "x" + std::to_string(height) + " was asked for; the size was clamped.");
        // Each side is clamped by itself: 10000x0 becomes 8192x1.
        width = std::clamp(width, 1, kMax);
        height = std::clamp(height, 1, kMax);
    }
    // The constructor is private, out of reach of make_shared, hence the plain new.
    return std::shared_ptr<RenderTexture>(new RenderTexture(width, height, filter));
}

Image RenderTexture::ReadPixels() {
    RenderDevice* device = RenderDevice::Current();
    SDL_Texture* native = device ? TextureAccess::Native(*this, *device) : nullptr;
    if (!native) {
        Log::Error("A render texture cannot be read without a running renderer.");
        return {};
    }
    SDL_Renderer* r = device->renderer();
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, native);
    Image image(width(), height());
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels().data(), width() * 4) != 0) {
        Log::Error(std::string("A render texture could not be read: ") + SDL_GetError());
        // No early return here: the previous target must be restored below on failure too.
        image = {};
    }
    SDL_SetRenderTarget(r, previous);
    return image;
}

bool RenderTexture::SavePNG(const std::string& path) {
    Image image = ReadPixels();
    return !image.empty() && image.SavePNG(path);
}

}  // namespace Engine
