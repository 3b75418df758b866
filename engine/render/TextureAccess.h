#pragma once
#include <SDL.h>

#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"

namespace Engine {

// The renderer-side copy of a texture, made or refreshed on demand. Internal to engine/render.
struct TextureAccess {
    // The SDL texture for the device, current with the texture's pixels; null (logged once) on failure.
    static SDL_Texture* Native(Texture& texture, RenderDevice& device);
};

}  // namespace Engine
