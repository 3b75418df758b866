#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

// One pixel, 8 bits per channel, straight (not premultiplied) alpha.
struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
    static Color32 From(const Color& c) { return {c.r8(), c.g8(), c.b8(), c.a8()}; }
    Color toColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

// Columns [begin, end) of one row of a picture.
struct PixelSpan {
    int begin = 0, end = 0;
    bool empty() const { return begin >= end; }
};

// A picture in memory. Pixel coordinates count from the bottom-left corner (y up, like the screen);
// rows are stored top row first, the order PNG files and SDL surfaces use.
class Image {
public:
    Image() = default;
    Image(int width, int height, Color32 fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    // Out-of-range coordinates read as transparent black and are ignored when written.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    std::vector<Color32>& pixels() { return pixels_; }
    const std::vector<Color32>& pixels() const { return pixels_; }
    Color32* row(int topRow) { return pixels_.data() + static_cast<size_t>(topRow) * static_cast<size_t>(width_); }

    // Gives fully transparent pixels the colour of an opaque neighbour, so smooth scaling shows no dark rims.
    void BleedEdges(int passes = 4);

    // Writes a PNG through a temporary file in the same folder, then renames it over the target,
    // so a reader never sees half a picture. Only a regular file (or none) at path is replaced: a
    // device, a folder or a pipe there is refused. False (logged) on failure.
    bool SavePNG(const std::string& path) const;
    // Reads a PNG (or any picture SDL_image knows); nullopt (logged) on failure.
    static std::optional<Image> Load(const std::string& path);

private:
    int width_ = 0, height_ = 0;
    std::vector<Color32> pixels_;
};

}  // namespace Engine
