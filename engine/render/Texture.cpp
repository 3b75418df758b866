#include "engine/render/Texture.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SoftwareStretch.h"
#include "engine/render/SurfaceUtil.h"
#include "engine/render/TextureAccess.h"

namespace Engine {

struct Texture::Gpu {
    SDL_Texture* texture = nullptr;
    std::uint64_t deviceId = 0;
    bool dirty = true;
    bool failed = false;
    // Software renderer: the picture already stretched to sizes it is drawn at, newest last.
    struct Scaled {
        int width, height;
        SDL_Texture* texture;
        std::uint64_t deviceId;
    };
    std::vector<Scaled> scaled;
    void DropScaled() {
        RenderDevice* device = RenderDevice::Current();
        for (const Scaled& s : scaled)
            if (device && device->id() == s.deviceId) SDL_DestroyTexture(s.texture);
        scaled.clear();
    }
};

Texture::Texture(Kind kind, int width, int height, FilterMode filter)
    : kind_(kind), width_(std::max(1, width)), height_(std::max(1, height)), filter_(filter), gpu_(std::make_unique<Gpu>()) {
    if (kind != Kind::Target) image_ = Image(width_, height_);
}

Texture::~Texture() {
    // A texture of a device already gone was freed with its renderer.
    RenderDevice* device = RenderDevice::Current();
    if (gpu_->texture && device && device->id() == gpu_->deviceId) SDL_DestroyTexture(gpu_->texture);
    gpu_->DropScaled();
}

std::shared_ptr<Texture> Texture::FromImage(Image image, FilterMode filter) {
    if (image.empty()) {
        Log::Error("A texture cannot be made from an empty picture.");
        image = Image(1, 1);
    }
    auto t = std::shared_ptr<Texture>(new Texture(Kind::Static, image.width(), image.height(), filter));
    t->image_ = std::move(image);
    return t;
}

std::shared_ptr<Texture> Texture::CreateStreaming(int width, int height, FilterMode filter) {
    return std::shared_ptr<Texture>(new Texture(Kind::Streaming, width, height, filter));
}

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path, float rasterScale) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        Log::Error("The picture " + path + " could not be opened: " + SDL_GetError());
        return nullptr;
    }
    SDL_Surface* surface = nullptr;
    bool svg = path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
    if (svg) {
        surface = IMG_LoadSizedSVG_RW(rw, 0, 0);
        if (surface && std::fabs(rasterScale - 1.0f) > 1e-3f && rasterScale > 0) {
            int w = std::max(1, static_cast<int>(std::lround(surface->w * rasterScale)));
            int h = std::max(1, static_cast<int>(std::lround(surface->h * rasterScale)));
            SDL_FreeSurface(surface);
            SDL_RWseek(rw, 0, RW_SEEK_SET);
            surface = IMG_LoadSizedSVG_RW(rw, w, h);
        }
    } else {
        surface = IMG_Load_RW(rw, 0);
    }
    SDL_RWclose(rw);
    if (!surface) {
        Log::Error("The picture " + path + " could not be read: " + IMG_GetError());
        return nullptr;
    }
    auto image = ImageFromSurface(surface, true);
    if (!image || image->empty()) {
        Log::Error("The picture " + path + " is empty.");
        return nullptr;
    }
    image->BleedEdges();
    return FromImage(std::move(*image));
}

std::shared_ptr<Texture> Texture::SoftDisc() {
    static std::weak_ptr<Texture> cached;
    if (auto t = cached.lock()) return t;
    constexpr int n = 64;
    Image image(n, n, {255, 255, 255, 0});
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            // Solid core, one texel of smooth rim at any drawn size down to a few pixels.
            float a = Mathf::Clamp01((1.0f - d) * n * 0.25f);
            image.SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(a * 255 + 0.5f)});
        }
    auto t = FromImage(std::move(image));
    cached = t;
    return t;
}

void Texture::SetFilterMode(FilterMode mode) {
    filter_ = mode;
    if (gpu_->texture && RenderDevice::Current() && RenderDevice::Current()->id() == gpu_->deviceId)
        SDL_SetTextureScaleMode(gpu_->texture, mode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

bool Texture::AcceptsPixels(const Image& image) const {
    if (kind_ == Kind::Target) {
        Log::Error("The pixels of a render texture cannot be set from memory.");
        return false;
    }
    if (image.width() != width_ || image.height() != height_) {
        Log::Error("A texture of " + std::to_string(width_) + "x" + std::to_string(height_) + " got pixels of " +
                   std::to_string(image.width()) + "x" + std::to_string(image.height()) + "; they were ignored.");
        return false;
    }
    return true;
}

bool Texture::SetPixels(const Image& image) {
    if (!AcceptsPixels(image)) return false;
    image_ = image;  // copies into the held pixels: a streaming texture allocates nothing per frame
    visibleRows_.clear();
    gpu_->dirty = true;
    gpu_->DropScaled();
    return true;
}

bool Texture::SetPixels(const Image& image, std::span<const PixelSpan> visibleRows) {
    if (!SetPixels(image)) return false;
    if (visibleRows.size() == static_cast<size_t>(height_)) visibleRows_.assign(visibleRows.begin(), visibleRows.end());
    return true;
}

bool Texture::SetPixels(Image&& image) {
    if (!AcceptsPixels(image)) return false;
    image_ = std::move(image);
    visibleRows_.clear();
    gpu_->dirty = true;
    gpu_->DropScaled();
    return true;
}

SDL_Texture* TextureAccess::Scaled(Texture& t, RenderDevice& device, int width, int height, SoftwareStretch& stretch) {
    constexpr size_t kSizes = 4;
    auto& list = t.gpu_->scaled;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->width == width && it->height == height && it->deviceId == device.id()) {
            if (it + 1 != list.end()) std::rotate(it, it + 1, list.end());
            return list.back().texture;
        }
    std::erase_if(list, [&](const Texture::Gpu::Scaled& s) { return s.deviceId != device.id(); });
    if (list.size() >= kSizes) {
        SDL_DestroyTexture(list.front().texture);
        list.erase(list.begin());
    }
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    stretch.Scale(t.image_, width, height, {0, 0, width, height}, pixels.data());
    SDL_Texture* native = SDL_CreateTexture(device.renderer(), SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!native) return nullptr;
    SDL_UpdateTexture(native, nullptr, pixels.data(), width * 4);
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    list.push_back({width, height, native, device.id()});
    return native;
}

SDL_Texture* TextureAccess::Native(Texture& t, RenderDevice& device) {
    Texture::Gpu& g = *t.gpu_;
    if (g.texture && g.deviceId != device.id()) {
        g.texture = nullptr;  // freed with the old renderer
        g.failed = false;
    }
    if (!g.texture) {
        if (g.failed) return nullptr;
        int access = t.kind_ == Texture::Kind::Static      ? SDL_TEXTUREACCESS_STATIC
                     : t.kind_ == Texture::Kind::Streaming ? SDL_TEXTUREACCESS_STREAMING
                                                           : SDL_TEXTUREACCESS_TARGET;
        g.texture = SDL_CreateTexture(device.renderer(), SDL_PIXELFORMAT_RGBA32, access, t.width_, t.height_);
        if (!g.texture) {
            Log::Error(std::string("A texture of ") + std::to_string(t.width_) + "x" + std::to_string(t.height_) +
                       " could not be made: " + SDL_GetError());
            g.failed = true;
            return nullptr;
        }
        g.deviceId = device.id();
        g.dirty = true;
        SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(g.texture, t.filter_ == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        if (t.kind_ == Texture::Kind::Target) {
            SDL_Texture* previous = SDL_GetRenderTarget(device.renderer());
            SDL_SetRenderTarget(device.renderer(), g.texture);
            SDL_SetRenderDrawColor(device.renderer(), 0, 0, 0, 0);
            SDL_RenderClear(device.renderer());
            SDL_SetRenderTarget(device.renderer(), previous);
            g.dirty = false;
        }
    }
    if (g.dirty && t.kind_ != Texture::Kind::Target) {
        SDL_UpdateTexture(g.texture, nullptr, t.image_.pixels().data(), t.width_ * 4);
        g.dirty = false;
    }
    return g.texture;
}

}  // namespace Engine
