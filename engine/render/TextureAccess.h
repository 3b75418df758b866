#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

namespace Engine {

class SoftwareStretch;

// The renderer-side copy of a texture, made or refreshed on demand. Internal to engine/render.
struct TextureAccess {
    // The SDL texture for the device, current with the texture's pixels; null (logged once) on failure.
    static SDL_Texture* Native(Texture& texture, RenderDevice& device);
    // Software renderer: the texture's pixels stretched to width x height by `stretch` (the
    // renderer's own smooth scaling), kept with the texture for the few sizes it is drawn at and
    // dropped when its pixels change; null on failure.
    // A render texture is being drawn into: its version moves on.
    static void Changed(Texture& texture);
    // `pixels`, when given, gets the stretched pixels too (ABGR8888 words, row by row).
    static SDL_Texture* Scaled(Texture& texture, RenderDevice& device, int width, int height, SoftwareStretch& stretch,
                               const std::vector<std::uint32_t>** pixels = nullptr);
};

}  // namespace Engine
