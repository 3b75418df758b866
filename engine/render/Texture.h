#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace Engine {

enum class FilterMode {
    Point,     // nearest pixel: crisp when drawn at 1:1
    Bilinear,  // smooth when scaled (default)
};

// A picture the renderer can draw. Static and streaming textures keep their pixels in memory and copy
// them to the renderer lazily (again after a device change); render textures live on the renderer only.
class Texture {
public:
    enum class Kind { Static, Streaming, Target };

    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> FromImage(Image image, FilterMode filter = FilterMode::Bilinear);
    // A texture meant to change often; SetPixels each frame is cheap.
    static std::shared_ptr<Texture> CreateStreaming(int width, int height, FilterMode filter = FilterMode::Bilinear);
    // Reads a picture file; an .svg is rasterised at its own size times rasterScale. Null (logged) on failure.
    static std::shared_ptr<Texture> LoadFile(const std::string& path, float rasterScale = 1.0f);
    // The same picture, read when its pixels are first needed (drawn or asked for): only its size is
    // read now, from the file's header. A file whose size the header does not plainly give is read at
    // once, as LoadFile does. Pixels that cannot be read later are logged and left transparent.
    static std::shared_ptr<Texture> LoadFileWhenNeeded(const std::string& path, float rasterScale = 1.0f);
    // A 64x64 soft white disc, the default particle picture.
    static std::shared_ptr<Texture> SoftDisc();

    int width() const { return width_; }
    int height() const { return height_; }
    Kind kind() const { return kind_; }
    FilterMode filterMode() const { return filter_; }
    void SetFilterMode(FilterMode mode);
    // The pixels held in memory (empty for render textures; use RenderTexture::ReadPixels).
    const Image& image() const;
    // Whether the pixels of a picture read when needed are in memory yet.
    bool pixelsRead() const { return !pending_; }
    // Replaces the pixels (same size required; false, logged, otherwise). Not for render textures.
    bool SetPixels(const Image& image);
    bool SetPixels(Image&& image);
    // Also tells, per row (top row first), the columns outside which the pixels are fully
    // transparent: the software renderer then scales only those parts. The other setters forget it.
    bool SetPixels(const Image& image, std::span<const PixelSpan> visibleRows);
    std::span<const PixelSpan> visibleRows() const { return visibleRows_; }
    // Names the texture's looks: new for every texture and again whenever its pixels, its filter or
    // (for a render texture) what was drawn into it may have changed. Kept drawing compares it.
    std::uint64_t version() const { return version_; }

protected:
    // blank: a static or streaming texture starts with transparent pixels of its size; without, with
    // none (its maker sets them at once, or reads them when needed).
    Texture(Kind kind, int width, int height, FilterMode filter, bool blank = true);

private:
    bool AcceptsPixels(const Image& image) const;
    void ReadPending();
    friend struct TextureAccess;
    struct Gpu;
    struct Pending;
    Kind kind_;
    int width_, height_;
    FilterMode filter_;
    Image image_;
    std::vector<PixelSpan> visibleRows_;
    std::unique_ptr<Gpu> gpu_;
    std::unique_ptr<Pending> pending_;  // the file still to read, for a picture read when needed
    std::uint64_t version_;
};

}  // namespace Engine
