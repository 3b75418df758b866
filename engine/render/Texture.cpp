/*
 * Keeps a picture's pixels in memory and mirrors them into SDL textures when a device asks for
 * them. Loading may record only the file and its size; the first call of image() then reads the
 * pixels. Native makes the SDL texture and uploads when the memory copy is newer, while Scaled
 * keeps a few ready-stretched copies. Each SDL texture is stamped with its device's id, because
 * destroying a renderer frees its textures and an old handle must then be forgotten, not
 * destroyed. New pixels mark the upload as due, drop the stretched copies and take a new version.
 */
#include "engine/render/Texture.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/SoftwareStretch.h"
#include "engine/render/SurfaceUtil.h"
#include "engine/render/TextureAccess.h"

namespace Engine {

struct Texture::Gpu {
    SDL_Texture* texture = nullptr;
    std::uint64_t deviceId = 0;
    // The pixels in memory are newer than those in the SDL texture.
    bool dirty = true;
    // Creation was refused once; Native then returns null without trying and logging again on each
    // call.
    bool failed = false;
    // Software renderer: the picture already stretched to sizes it is drawn at, newest last.
    struct Scaled {
        int width, height;
        SDL_Texture* texture;
        std::uint64_t deviceId;
        std::vector<std::uint32_t> pixels;  // what the texture holds, for blending it by hand
    };
    std::vector<Scaled> scaled;
    // Destroys only copies whose device is still the current one. The others went with their
    // renderer, so their entries are just removed.
    void DropScaled() {
        RenderDevice* device = RenderDevice::Current();
        for (const Scaled& s : scaled)
            if (device && device->id() == s.deviceId) SDL_DestroyTexture(s.texture);
        scaled.clear();
    }
};

namespace {
// Numbers come from one counter shared by all textures, so a version seen on one texture is not
// repeated on another. Relaxed ordering is enough because only uniqueness matters.
std::uint64_t NextVersion() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

// What ReadPending needs to load the file later. While a texture holds one of these, image_ has
// not been filled yet.
struct Texture::Pending {
    std::string path;
    float rasterScale = 1;
};

// Sizes are raised to at least 1 x 1. Pass blank as false when the caller fills image_ itself or
// leaves it to a pending read; a render target holds no pixels in memory either way.
Texture::Texture(Kind kind, int width, int height, FilterMode filter, bool blank)
    : kind_(kind), width_(std::max(1, width)), height_(std::max(1, height)), filter_(filter), gpu_(std::make_unique<Gpu>()), version_(NextVersion()) {
    if (kind != Kind::Target && blank) image_ = Image(width_, height_);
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
    auto t = std::shared_ptr<Texture>(new Texture(Kind::Static, image.width(), image.height(), filter, false));
    t->image_ = std::move(image);
    return t;
}

std::shared_ptr<Texture> Texture::CreateStreaming(int width, int height, FilterMode filter) {
    return std::shared_ptr<Texture>(new Texture(Kind::Streaming, width, height, filter));
}

namespace {

// Reads and rasterises a picture file; an .svg at its own size times rasterScale. A scaled .svg is
// rasterised once at its own size first: the scaled pass alone gives other edge pixels.
std::optional<Image> ReadPicture(const std::string& path, float rasterScale) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        Log::Error("The picture " + path + " could not be opened: " + SDL_GetError());
        return std::nullopt;
    }
    SDL_Surface* surface = nullptr;
    bool svg = path.size() > 4 && path.compare(path.size() - 4, 4, ".svg") == 0;
    if (svg) {
        // Zero width and height ask SDL_image for the drawing's own size.
        surface = IMG_LoadSizedSVG_RW(rw, 0, 0);
        if (surface && std::fabs(rasterScale - 1.0f) > 1e-3f && rasterScale > 0) {
            // LoadFileWhenNeeded rounds in the same way, so the size it announces matches the
            // raster made here: 33 pixels at scale 1.5 give 49.5, rounded to 50 in both places.
            int w = std::max(1, static_cast<int>(std::lround(surface->w * rasterScale)));
            int h = std::max(1, static_cast<int>(std::lround(surface->h * rasterScale)));
            SDL_FreeSurface(surface);
            // The first pass has consumed the stream, so it is rewound before the second.
            SDL_RWseek(rw, 0, RW_SEEK_SET);
            surface = IMG_LoadSizedSVG_RW(rw, w, h);
        }
    } else {
        // The 0 leaves the stream open, so the one close below serves both branches.
        surface = IMG_Load_RW(rw, 0);
    }
    SDL_RWclose(rw);
    if (!surface) {
        Log::Error("The picture " + path + " could not be read: " + IMG_GetError());
        return std::nullopt;
    }
    auto image = ImageFromSurface(surface, true);
    if (!image || image->empty()) {
        Log::Error("The picture " + path + " is empty.");
        return std::nullopt;
    }
    image->BleedEdges();
    return image;
}

// A whole number of pixels, written plainly ("96" or "96px"); 0 for anything else.
int PlainPixels(std::string_view value) {
    if (value.ends_with("px")) value.remove_suffix(2);
    // At most five digits keeps n at 99999 or less, so it cannot overflow. "96.5" and "100%" end
    // up as 0 through the digit test.
    if (value.empty() || value.size() > 5) return 0;
    int n = 0;
    for (char c : value) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n;
}

// The value of an attribute of one tag's text, or empty.
std::string_view AttributeOf(std::string_view tag, std::string_view name) {
    // A match counts only after white space and directly before an equals sign and a quote. In
    // stroke-width="2" width="96", a search for width passes over the first hit, which follows a
    // hyphen, and returns 96.
    for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
        const bool wordStart = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\n' || tag[at - 1] == '\t' || tag[at - 1] == '\r');
        size_t q = at + name.size();
        if (!wordStart || q + 1 >= tag.size() || tag[q] != '=' || (tag[q + 1] != '"' && tag[q + 1] != '\'')) continue;
        size_t end = tag.find(tag[q + 1], q + 2);
        if (end == std::string_view::npos) return {};
        return tag.substr(q + 2, end - q - 2);
    }
    return {};
}

// The picture's own size as its file's header gives it, or 0 x 0 when it does not plainly say.
std::pair<int, int> HeaderSize(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return {0, 0};
    char head[2048];
    // The read may come up short, so n bounds all later parsing. An <svg> tag that does not close
    // within these 2048 bytes counts as giving no size.
    size_t n = SDL_RWread(rw, head, 1, sizeof head);
    SDL_RWclose(rw);
    std::string_view text(head, n);
    if (path.ends_with(".png")) {
        static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        // 24 bytes cover the 8-byte signature, the length and type of the first chunk, and the
        // 4-byte width and height read below.
        if (n < 24 || std::memcmp(head, kSignature, 8) != 0 || text.substr(12, 4) != "IHDR") return {0, 0};
        // PNG stores numbers with the high byte first: 00 00 01 00 is 256. The bytes are read as
        // unsigned so that values from 0x80 up do not turn negative.
        auto be = [&](size_t at) {
            const auto* b = reinterpret_cast<const unsigned char*>(head + at);
            return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
        };
        std::uint32_t w = be(16), h = be(20);
        // A size outside 1 to 16384 is reported as unknown, which makes LoadFileWhenNeeded read
        // the file at once.
        if (w == 0 || h == 0 || w > 16384 || h > 16384) return {0, 0};
        return {static_cast<int>(w), static_cast<int>(h)};
    }
    if (!path.ends_with(".svg")) return {0, 0};
    size_t open = text.find("<svg");
    size_t close = open == std::string_view::npos ? open : text.find('>', open);
    if (close == std::string_view::npos) return {0, 0};
    std::string_view tag = text.substr(open, close - open);
    int w = PlainPixels(AttributeOf(tag, "width")), h = PlainPixels(AttributeOf(tag, "height"));
    if (w <= 0 || h <= 0) return {0, 0};
    return {w, h};
}

}  // namespace

std::shared_ptr<Texture> Texture::LoadFile(const std::string& path, float rasterScale) {
    auto image = ReadPicture(path, rasterScale);
    return image ? FromImage(std::move(*image)) : nullptr;
}

// Takes the size from the header and leaves decoding to the first use of the pixels. The two
// routes fail differently: without a plain header size the file is read now and a failure returns
// null, while a file that proves unreadable later leaves a blank texture of the announced size.
std::shared_ptr<Texture> Texture::LoadFileWhenNeeded(const std::string& path, float rasterScale) {
    auto [w, h] = HeaderSize(path);
    if (w <= 0 || h <= 0) return LoadFile(path, rasterScale);
    const bool svg = path.ends_with(".svg");
    const float scale = svg && rasterScale > 0 ? rasterScale : 1.0f;
    const int width = std::max(1, static_cast<int>(std::lround(w * scale)));
    const int height = std::max(1, static_cast<int>(std::lround(h * scale)));
    auto t = std::shared_ptr<Texture>(new Texture(Kind::Static, width, height, FilterMode::Bilinear, false));
    t->pending_ = std::make_unique<Pending>(Pending{path, rasterScale});
    return t;
}

void Texture::ReadPending() {
    if (!pending_) return;
    // Taken out before reading, so the file is tried once only, even when it fails.
    std::unique_ptr<Pending> p = std::move(pending_);
    auto image = ReadPicture(p->path, p->rasterScale);
    if (!image) {
        image_ = Image(width_, height_);  // logged by the reader; drawn as nothing
    } else if (image->width() != width_ || image->height() != height_) {
        Log::Error("The picture " + p->path + " is " + std::to_string(image->width()) + "x" + std::to_string(image->height()) +
                   ", not the " + std::to_string(width_) + "x" + std::to_string(height_) + " its header gave; it is cut to that size.");
        // The announced size is kept because callers may already have built on it. With 64 x 64
        // announced and 60 x 80 found, 60 columns of the first 64 rows are copied and the rest
        // stays as the new image had it.
        image_ = Image(width_, height_);
        const int w = std::min(width_, image->width());
        for (int row = 0; row < std::min(height_, image->height()); ++row)
            std::copy_n(image->row(row), w, image_.row(row));
    } else {
        image_ = std::move(*image);
    }
    gpu_->dirty = true;
}

const Image& Texture::image() const {
    // Made only through shared_ptr<Texture>, never const objects: reading the pending pixels is safe.
    if (pending_) const_cast<Texture*>(this)->ReadPending();
    return image_;
}

std::shared_ptr<Texture> Texture::SoftDisc() {
    // A weak pointer shares the disc among its current users without keeping it alive; once the
    // last one lets go, the next call builds it again.
    static std::weak_ptr<Texture> cached;
    if (auto t = cached.lock()) return t;
    constexpr int n = 64;
    // The colour is white even where alpha is 0, so that linear filtering does not pull a dark
    // tint into the rim.
    Image image(n, n, {255, 255, 255, 0});
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Maps pixel centres to the range -1 to 1, which keeps the disc symmetrical: column 0
            // gives about -0.984 and column 63 about 0.984.
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            // Solid core, one texel of smooth rim at any drawn size down to a few pixels.
            float a = Mathf::Clamp01((1.0f - d) * n * 0.25f);
            // The factor of 16 makes alpha fall from full to zero over the outer sixteenth of the
            // radius: d = 0.96875 gives 0.5, stored as 128.
            image.SetPixel(x, y, {255, 255, 255, static_cast<std::uint8_t>(a * 255 + 0.5f)});
        }
    auto t = FromImage(std::move(image));
    cached = t;
    return t;
}

void Texture::SetFilterMode(FilterMode mode) {
    // Setting the same filter again keeps the version, so nothing that compares versions sees a
    // change.
    if (mode != filter_) version_ = NextVersion();
    filter_ = mode;
    // Updates an SDL texture that already exists on the current device; one made later takes
    // filter_ in Native.
    if (gpu_->texture && RenderDevice::Current() && RenderDevice::Current()->id() == gpu_->deviceId)
        SDL_SetTextureScaleMode(gpu_->texture, mode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

// A texture's size is fixed once it is made, so pixels of another size are refused and the old
// ones stay.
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
    // Drops a read still outstanding; otherwise the next call of image() would overwrite the new
    // pixels with the file's.
    pending_.reset();
    image_ = image;  // copies into the held pixels: a streaming texture allocates nothing per frame
    // The old spans describe the old pixels and could hide parts of the new ones.
    visibleRows_.clear();
    gpu_->dirty = true;
    gpu_->DropScaled();
    version_ = NextVersion();
    return true;
}

bool Texture::SetPixels(const Image& image, std::span<const PixelSpan> visibleRows) {
    if (!SetPixels(image)) return false;
    // Spans that do not number one per row are left out, but the pixels have been taken and the
    // call still succeeds.
    if (visibleRows.size() == static_cast<size_t>(height_)) visibleRows_.assign(visibleRows.begin(), visibleRows.end());
    return true;
}

// Takes over the caller's buffer instead of copying it. A refused image is left untouched, since
// the check comes before the move.
bool Texture::SetPixels(Image&& image) {
    if (!AcceptsPixels(image)) return false;
    pending_.reset();
    image_ = std::move(image);
    visibleRows_.clear();
    gpu_->dirty = true;
    gpu_->DropScaled();
    version_ = NextVersion();
    return true;
}

// Issues a new version and nothing else: no upload is marked as due and the stretched copies stay.
void TextureAccess::Changed(Texture& t) { t.version_ = NextVersion(); }

// Returns the picture stretched to exactly width x height, making it on the first request for that
// size. Null means SDL could not create the texture, and pixelsOut is then not written. The
// pointer given through pixelsOut leads into the list, so use it before the list changes again.
SDL_Texture* TextureAccess::Scaled(Texture& t, RenderDevice& device, int width, int height, SoftwareStretch& stretch,
                                   const std::vector<std::uint32_t>** pixelsOut) {
    constexpr size_t kSizes = 4;
    auto& list = t.gpu_->scaled;
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->width == width && it->height == height && it->deviceId == device.id()) {
            // Moves the hit to the end and keeps the order of the rest: A B C with B requested
            // becomes A C B. The front is therefore the size unused for longest.
            if (it + 1 != list.end()) std::rotate(it, it + 1, list.end());
            if (pixelsOut) *pixelsOut = &list.back().pixels;
            return list.back().texture;
        }
    // Must come before the eviction below, which destroys the front entry and so relies on that
    // entry belonging to this device.
    std::erase_if(list, [&](const Texture::Gpu::Scaled& s) { return s.deviceId != device.id(); });
    if (list.size() >= kSizes) {
        SDL_DestroyTexture(list.front().texture);
        list.erase(list.begin());
    }
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    stretch.Scale(t.image(), width, height, {0, 0, width, height}, pixels.data());
    SDL_Texture* native = SDL_CreateTexture(device.renderer(), SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!native) return nullptr;
    SDL_UpdateTexture(native, nullptr, pixels.data(), width * 4);
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    list.push_back({width, height, native, device.id(), std::move(pixels)});
    if (pixelsOut) *pixelsOut = &list.back().pixels;
    return native;
}

// Returns the SDL texture for this device, creating it if there is none and uploading the pixels
// if they have changed. Calling it again with nothing changed only returns the handle.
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
        // A new texture holds none of the picture yet, so it needs an upload even if an earlier
        // device had already received one.
        g.dirty = true;
        SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(g.texture, t.filter_ == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        if (t.kind_ == Texture::Kind::Target) {
            // A fresh target has undefined contents and can only be cleared while it is bound. The
            // previous target is put back so that drawing in progress continues where it was.
            SDL_Texture* previous = SDL_GetRenderTarget(device.renderer());
            SDL_SetRenderTarget(device.renderer(), g.texture);
            SDL_SetRenderDrawColor(device.renderer(), 0, 0, 0, 0);
            SDL_RenderClear(device.renderer());
            SDL_SetRenderTarget(device.renderer(), previous);
            g.dirty = false;
        }
    }
    // Targets are drawn into and have no pixels in memory to send. For a file whose reading was
    // put off, image() loads it here; that sets dirty again, so the flag is cleared only after the
    // upload.
    if (g.dirty && t.kind_ != Texture::Kind::Target) {
        SDL_UpdateTexture(g.texture, nullptr, t.image().pixels().data(), t.width_ * 4);
        g.dirty = false;
    }
    return g.texture;
}

}  // namespace Engine
