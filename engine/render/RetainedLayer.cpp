/*
 * Draws a layer by recording its calls, then reusing last frame's pixels in tiles where nothing
 * changed. Draw() hashes the calls per tile, marks tiles as kept or drawn, plays the calls needed,
 * and finally saves the new tiles and puts back the kept ones. The order matters, because playing
 * overwrites the pixels underneath that the comparison needs.
 */
#include "engine/render/RetainedLayer.h"

#include <algorithm>
#include <cstring>

#include "engine/render/RenderContext.h"

namespace Engine {

namespace {

struct TileRect {
    int x0, y0, w, h;
};

// Copies a tile between the screen and a kept block, or compares them.
std::uint32_t* screenRow(const RenderContext::ScreenPixels& s, int x, int y) {
    // The row offset is added before the cast and x after it, so x counts whole 32-bit pixels.
    return reinterpret_cast<std::uint32_t*>(s.pixels + static_cast<size_t>(y) * static_cast<size_t>(s.pitch)) + x;
}

void save(const RenderContext::ScreenPixels& s, TileRect r, std::vector<std::uint32_t>& to) {
    to.resize(static_cast<size_t>(r.w) * static_cast<size_t>(r.h));
    for (int y = 0; y < r.h; ++y) std::memcpy(to.data() + static_cast<size_t>(y) * r.w, screenRow(s, r.x0, r.y0 + y), static_cast<size_t>(r.w) * 4);
}

void restore(const RenderContext::ScreenPixels& s, TileRect r, const std::vector<std::uint32_t>& from) {
    for (int y = 0; y < r.h; ++y) std::memcpy(screenRow(s, r.x0, r.y0 + y), from.data() + static_cast<size_t>(y) * r.w, static_cast<size_t>(r.w) * 4);
}

bool same(const RenderContext::ScreenPixels& s, TileRect r, const std::vector<std::uint32_t>& kept) {
    // A block of another size, such as one never filled, must not reach memcmp.
    if (kept.size() != static_cast<size_t>(r.w) * static_cast<size_t>(r.h)) return false;
    for (int y = 0; y < r.h; ++y)
        if (std::memcmp(kept.data() + static_cast<size_t>(y) * r.w, screenRow(s, r.x0, r.y0 + y), static_cast<size_t>(r.w) * 4) != 0) return false;
    return true;
}

}  // namespace

void RetainedLayer::Forget() {
    tiles_.clear();
    // The zero size makes the next Draw() on an accessible screen rebuild the tiles.
    width_ = height_ = columns_ = rows_ = 0;
}

void RetainedLayer::Draw(RenderContext& context, const std::function<void()>& paint) {
    stats_ = {};
    RenderContext::ScreenPixels screen;
    if (!context.AccessScreen(screen)) {
        Forget();
        paint();
        return;
    }
    if (screen.width != width_ || screen.height != height_) {
        width_ = screen.width;
        height_ = screen.height;
        // Rounded up to cover the edge: a width of 540 gives 571 / 32 = 17 columns, the last one
        // 28 pixels wide.
        columns_ = (width_ + kTile - 1) / kTile;
        rows_ = (height_ + kTile - 1) / kTile;
        tiles_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), {});
    }
    context.BeginRecording(list_);
    paint();
    context.EndRecording();

    // Each tile's hash: the hashes of the calls that reach it, in order.
    hashes_.assign(tiles_.size(), 0);
    states_.assign(tiles_.size(), Untouched);
    // Calls f with the index of each tile a box meets, until f returns true. Clipping first keeps
    // the indices in range. x1 and y1 are exclusive: x from 30 to 64 meets columns 0 and 1, not 2.
    auto tilesOf = [&](const PixelBox& b, auto&& f) {
        const PixelBox c{std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, width_), std::min(b.y1, height_)};
        if (c.empty()) return;
        for (int ty = c.y0 / kTile; ty <= (c.y1 - 1) / kTile; ++ty)
            for (int tx = c.x0 / kTile; tx <= (c.x1 - 1) / kTile; ++tx)
                if (f(static_cast<size_t>(ty) * static_cast<size_t>(columns_) + static_cast<size_t>(tx))) return;
    };
    for (size_t i = 0; i < list_.size(); ++i) {
        const std::uint64_t h = list_[i].hash;
        tilesOf(list_[i].bounds, [&](size_t t) {
            // Multiplying between calls makes their order count, and the added constant lets even
            // a call with hash 0 change the value.
            hashes_[t] = (hashes_[t] ^ h) * 1099511628211ull + 0x9e3779b97f4a7c15ull;
            states_[t] = Drawn;
            return false;
        });
    }
    if (!context.AccessScreen(screen)) {
        Forget();
        // The paint has already run, so its recorded calls are played instead of running it twice.
        for (size_t i = 0; i < list_.size(); ++i) context.Play(list_[i]);
        return;
    }
    auto rectOf = [&](size_t t) {
        const int tx = static_cast<int>(t % static_cast<size_t>(columns_)), ty = static_cast<int>(t / static_cast<size_t>(columns_));
        return TileRect{tx * kTile, ty * kTile, std::min(kTile, width_ - tx * kTile), std::min(kTile, height_ - ty * kTile)};
    };
    bool anyDrawn = false;
    for (size_t t = 0; t < tiles_.size(); ++t) {
        Tile& tile = tiles_[t];
        if (states_[t] == Untouched) {
            // A tile the layer has left is drawn afresh when the layer comes back to it.
            tile.stored = false;
            continue;
        }
        const TileRect r = rectOf(t);
        if (tile.stored && tile.hash == hashes_[t] && same(screen, r, tile.under)) {
            states_[t] = Kept;
            ++stats_.kept;
            continue;
        }
        // Must happen before any call is played, while the screen still holds what lies under the
        // layer.
        save(screen, r, tile.under);
        anyDrawn = true;
        ++stats_.drawn;
    }
    if (anyDrawn) {
        // Every call that reaches a tile drawn again, in order; what they leave on kept tiles is
        // replaced below.
        for (size_t i = 0; i < list_.size(); ++i) {
            bool reaches = false;
            // The assignment is also the return value, so the walk stops at the first tile to be
            // drawn.
            tilesOf(list_[i].bounds, [&](size_t t) { return reaches = states_[t] == Drawn; });
            if (reaches) context.Play(list_[i]);
        }
        if (!context.AccessScreen(screen)) {
            Forget();
            return;
        }
    }
    for (size_t t = 0; t < tiles_.size(); ++t) {
        Tile& tile = tiles_[t];
        if (states_[t] == Drawn) {
            save(screen, rectOf(t), tile.over);
            tile.hash = hashes_[t];
            tile.stored = true;
        } else if (states_[t] == Kept) {
            restore(screen, rectOf(t), tile.over);
        }
    }
}

}  // namespace Engine
