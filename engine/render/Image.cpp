#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/render/SurfaceUtil.h"

namespace Engine {

Image::Image(int width, int height, Color32 fill)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

Color32 Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Image::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c;
}

void Image::BleedEdges(int passes) {
    if (empty()) return;
    std::vector<Color32> next = pixels_;
    for (int pass = 0; pass < passes; ++pass) {
        bool changed = false;
        for (int y = 0; y < height_; ++y)
            for (int x = 0; x < width_; ++x) {
                size_t i = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
                if (pixels_[i].a != 0 || (pixels_[i].r | pixels_[i].g | pixels_[i].b) != 0) continue;
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
                        const Color32& c = pixels_[static_cast<size_t>(ny) * static_cast<size_t>(width_) + static_cast<size_t>(nx)];
                        if (c.a == 0 && (c.r | c.g | c.b) == 0) continue;
                        r += c.r, g += c.g, b += c.b, ++n;
                    }
                if (n == 0) continue;
                next[i] = {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n), static_cast<std::uint8_t>(b / n), 0};
                // Pure black bled colour would look untouched to the next pass; nudge it.
                if ((next[i].r | next[i].g | next[i].b) == 0) next[i].r = 1;
                changed = true;
            }
        pixels_ = next;
        if (!changed) break;
    }
}

bool Image::SavePNG(const std::string& path) const {
    namespace fs = std::filesystem;
    if (empty()) {
        Log::Error("An empty picture cannot be written to " + path + ".");
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(pixels_.data()), width_, height_, 32,
                                                        width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error(std::string("The picture for ") + path + " could not be prepared: " + SDL_GetError());
        return false;
    }
    fs::path target(path);
    fs::path temp = target;
    temp += ".tmp";
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    bool ok = IMG_SavePNG(s, temp.string().c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) {
        Log::Error("The picture " + path + " could not be written: " + SDL_GetError());
        fs::remove(temp, ec);
        return false;
    }
    fs::rename(temp, target, ec);
    if (ec) {
        Log::Error("The picture " + path + " could not be put in place: " + ec.message());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

std::optional<Image> Image::Load(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        Log::Error("The picture " + path + " could not be read: " + IMG_GetError());
        return std::nullopt;
    }
    return ImageFromSurface(s, true);
}

}  // namespace Engine
