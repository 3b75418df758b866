#pragma once
#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/Image.h"

namespace Engine {

// Draws a picture smoothly scaled in SDL's software renderer, computing only its visible parts.
// It reproduces the renderer's own bilinear stretch exactly (16.16 fixed point steps, pixel centres,
// 7-bit weights, edge pixels repeated; a test holds it to SDL_SoftStretchLinear) in the texture's
// pixel format, and blends the result at 1:1 through the same blend, so the screen gets the very
// pixels a scaled copy of the whole picture gives, while a mostly clear picture the size of the view
// costs only what its visible part covers. Internal to engine/render.
class SoftwareStretch {
public:
    SoftwareStretch() = default;
    ~SoftwareStretch();
    SoftwareStretch(const SoftwareStretch&) = delete;
    SoftwareStretch& operator=(const SoftwareStretch&) = delete;

    // Blends `image` scaled to `dst` (target pixels, top-left origin; must lie inside the target and
    // its clip) with alpha blending. visibleRows holds, per image row (top row first), the columns
    // outside which the row is fully transparent. False when the case is not handled (the picture is
    // smaller than 2x2 or the spans do not fit it); the caller then draws it the ordinary way.
    // `screen`, when it is the renderer's own 32-bit ARGB surface, gets the stretched rows blended
    // straight in with the renderer's blend, without a texture to upload them to.
    bool Draw(SDL_Renderer* renderer, const Image& image, std::span<const PixelSpan> visibleRows, SDL_Rect dst, SDL_Surface* screen = nullptr);

    // The stretched pixels of `rect` (within a width x height result) as ABGR8888 words (the byte
    // order of Color32, which the renderer keeps while it scales), row by row;
    // `out` holds rect.w * rect.h words. For tests against SDL's own stretch.
    void Scale(const Image& image, int width, int height, SDL_Rect rect, std::uint32_t* out);

private:
    // Per destination column or row: the first of the two source pixels and the weight (0..128)
    // of the second.
    struct Axis {
        int source = 0, size = 0;
        std::vector<int> index, weight;
        // First destination pixel that reads source pixel s or later; one past the last that
        // reads a source pixel before e.
        std::vector<int> firstReading, endReading;
        void Build(int sourceSize, int destSize);
    };
    // clearAsZero: a pixel that comes out fully clear is written as 0 without working out its colour
    // (blending it changes nothing).
    void ScaleRow(const Image& image, int y, int x0, int x1, std::uint32_t* out, bool clearAsZero = false);
    void BlendOnto(SDL_Renderer* renderer, SDL_Surface* screen, const Image& image, std::span<const PixelSpan> visibleRows, SDL_Rect dst);

    Axis columns_, rows_;
    std::vector<std::uint16_t> blended_;  // the two source rows mixed, A B G R per column
    std::vector<std::uint32_t> pixels_;
    std::vector<SDL_Rect> bands_;
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* owner_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
};

}  // namespace Engine
