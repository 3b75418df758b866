#pragma once
#include <SDL.h>

#include <optional>

#include "engine/render/Image.h"

namespace Engine {

// Copies an SDL surface of any format into an image; frees the surface when asked. Internal to engine/render.
std::optional<Image> ImageFromSurface(SDL_Surface* surface, bool freeSurface);

}  // namespace Engine
