/*
 * Converts a surface to RGBA byte order and copies it into an image, returning nothing on a null
 * surface or a failed conversion.
 */
#include "engine/render/SurfaceUtil.h"

#include <cstring>

#include "engine/core/Log.h"

namespace Engine {

std::optional<Image> ImageFromSurface(SDL_Surface* surface, bool freeSurface) {
    if (!surface) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the result is checked, so a failed conversion releases it too.
    if (freeSurface) SDL_FreeSurface(surface);
    if (!rgba) {
        Log::Error(std::string("A picture could not be converted: ") + SDL_GetError());
        return std::nullopt;
    }
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because the surface's pitch may exceed width * 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.row(y), static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch),
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace Engine
