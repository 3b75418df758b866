/*
 * Holds pixels in memory, spreads colour into blank pixels, and moves pictures to and from files.
 * Saving wraps the pixels in an SDL surface, encodes them as PNG into a memory buffer through a
 * custom SDL stream, and passes the finished bytes to SafeFile. Loading goes through SDL_image and
 * turns the resulting surface into an Image. Pixel access by coordinates counts rows from the
 * bottom, while bleeding and encoding work directly on the stored rows, top first.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/SafeFile.h"
#include "engine/render/SurfaceUtil.h"

namespace Engine {

// Negative sizes become 0, which gives an empty picture. The factors are widened before
// multiplying so that the product is not computed in int.
Image::Image(int width, int height, Color32 fill)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill) {}

Color32 Image::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    // Flips y to the stored row: in a picture 10 wide and 4 high, (2, 0) is in row 3, at index 32.
    return pixels_[static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Image::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(height_ - 1 - y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = c;
}

// Works outwards from the coloured pixels, one ring per pass, so passes is also the furthest
// distance in pixels that colour travels. Around a single opaque pixel the rings hold 8, 16 and
// then 24 pixels, where the picture has room.
void Image::BleedEdges(int passes) {
    if (empty()) return;
    const int w = width_, h = height_;
    auto blank = [this](size_t i) {
        const Color32& c = pixels_[i];
        // Colour counts as well as alpha: a transparent pixel that already has colour is kept and
        // serves as a source for its neighbours.
        return c.a == 0 && (c.r | c.g | c.b) == 0;
    };
    // Only a blank pixel beside a coloured one takes colour in a pass: walk that front alone rather
    // than every pixel of a mostly transparent picture each pass.
    std::vector<std::uint8_t> queued(pixels_.size(), 0);
    std::vector<size_t> front;
    auto queueBlankNeighbours = [&](int x, int y) {
        for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny)
            for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
                size_t j = static_cast<size_t>(ny) * static_cast<size_t>(w) + static_cast<size_t>(nx);
                // Marks are not reset between passes, so a pixel enters the front at most once and
                // a filled one is not averaged again.
                if (!queued[j] && blank(j)) {
                    queued[j] = 1;
                    front.push_back(j);
                }
            }
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (!blank(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x))) queueBlankNeighbours(x, y);
    std::vector<std::pair<size_t, Color32>> filled;
    for (int pass = 0; pass < passes && !front.empty(); ++pass) {
        // Every pixel of a pass reads the picture as it was before the pass.
        filled.clear();
        for (size_t i : front) {
            int x = static_cast<int>(i % static_cast<size_t>(w)), y = static_cast<int>(i / static_cast<size_t>(w));
            int r = 0, g = 0, b = 0, n = 0;
            for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny)
                for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
                    size_t j = static_cast<size_t>(ny) * static_cast<size_t>(w) + static_cast<size_t>(nx);
                    if (blank(j)) continue;
                    const Color32& c = pixels_[j];
                    r += c.r, g += c.g, b += c.b, ++n;
                }
            if (n == 0) continue;
            // The plain average of the coloured neighbours, rounded down: reds of 200 and 101 give
            // 150. Alpha stays 0, so the pixel remains invisible and just its colour changes.
            Color32 bled{static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n), static_cast<std::uint8_t>(b / n), 0};
            // Pure black bled colour would look untouched to the next pass; nudge it.
            if ((bled.r | bled.g | bled.b) == 0) bled.r = 1;
            filled.emplace_back(i, bled);
        }
        // Must be emptied before the loop below, which collects the next pass's front in the same
        // vector.
        front.clear();
        for (const auto& [i, c] : filled) pixels_[i] = c;
        for (const auto& [i, c] : filled)
            queueBlankNeighbours(static_cast<int>(i % static_cast<size_t>(w)), static_cast<int>(i / static_cast<size_t>(w)));
    }
}

namespace {

// An SDL stream that writes into a byte buffer, so the encoded picture is written to disk in one
// checked step rather than through SDL opening the path itself.
struct BufferStream {
    // Borrowed from the caller, and must outlive the stream.
    Bytes* out;
    std::size_t position = 0;

    static BufferStream& of(SDL_RWops* rw) { return *static_cast<BufferStream*>(rw->hidden.unknown.data1); }
    static Sint64 size(SDL_RWops* rw) { return static_cast<Sint64>(of(rw).out->size()); }
    static Sint64 seek(SDL_RWops* rw, Sint64 offset, int whence) {
        BufferStream& b = of(rw);
        Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(b.position) : size(rw);
        // A seek before the start fails and leaves the position alone. Seeking past the end is
        // allowed; a later write fills the gap with zeros when it resizes the buffer.
        if (base + offset < 0) return -1;
        b.position = static_cast<std::size_t>(base + offset);
        return base + offset;
    }
    static size_t read(SDL_RWops* rw, void* ptr, size_t size, size_t count) {
        BufferStream& b = of(rw);
        if (size == 0 || b.position >= b.out->size()) return 0;
        // Counts whole items, as SDL expects: with 10 bytes left and items of 4, it reads 2 items
        // and leaves 2 bytes unread.
        size_t n = std::min(count, (b.out->size() - b.position) / size);
        std::memcpy(ptr, b.out->data() + b.position, n * size);
        b.position += n * size;
        return n;
    }
    static size_t write(SDL_RWops* rw, const void* ptr, size_t size, size_t count) {
        BufferStream& b = of(rw);
        size_t bytes = size * count;
        // Grows the buffer just when the write passes its end, so writing after a seek back
        // overwrites in place. With 10 bytes held, 4 bytes written at position 8 make it 12.
        if (b.out->size() < b.position + bytes) b.out->resize(b.position + bytes);
        std::memcpy(b.out->data() + b.position, ptr, bytes);
        b.position += bytes;
        return count;
    }
    // Nothing to release: the buffer belongs to the caller, and SavePNG frees the SDL_RWops
    // itself.
    static int close(SDL_RWops*) { return 0; }
};

}  // namespace

bool Image::SavePNG(const std::string& path) const {
    if (empty()) {
        Log::Error("An empty picture cannot be written to " + path + ".");
        return false;
    }
    // The surface borrows the pixels without copying them, so it must be freed before they go
    // away. Color32 is four bytes in r, g, b, a order, which matches RGBA32 on either byte order
    // and gives a row length of width * 4.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Color32*>(pixels_.data()), width_, height_, 32,
                                                        width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error(std::string("The picture for ") + path + " could not be prepared: " + SDL_GetError());
        return false;
    }
    Bytes png;
    BufferStream buffer{&png};
    SDL_RWops* rw = SDL_AllocRW();
    bool ok = rw != nullptr;
    if (rw) {
        rw->type = SDL_RWOPS_UNKNOWN;
        rw->hidden.unknown.data1 = &buffer;
        rw->size = BufferStream::size;
        rw->seek = BufferStream::seek;
        rw->read = BufferStream::read;
        rw->write = BufferStream::write;
        rw->close = BufferStream::close;
        // The 0 tells SDL_image not to close the stream, which leaves freeing it to the next line.
        ok = IMG_SavePNG_RW(s, rw, 0) == 0;
        SDL_FreeRW(rw);
    }
    SDL_FreeSurface(s);
    if (!ok || png.empty()) {
        Log::Error("The picture " + path + " could not be encoded: " + SDL_GetError());
        return false;
    }
    std::string error;
    // The last argument skips the flush to disk: the rename still keeps a reader from seeing half
    // a picture, but a power cut may lose it.
    if (!SafeFile::WriteAtomic(path, png, &error, 0644, false)) {
        Log::Error("The picture " + path + " could not be written: " + error);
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
