#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/DrawList.h"

namespace Engine {

class RenderContext;

// A layer drawn over the rest of the frame (the interface), kept as pixels per tile of the software
// screen: its calls are recorded, and a tile whose calls hash as last frame's and whose pixels
// underneath are byte for byte those it was drawn over then gets the pixels it had then. Only the
// other tiles are drawn, by playing the calls that reach them. The screen gets the very pixels that
// drawing every call would give; a change in the layer or under it shows in the same frame.
// Anywhere else (a window's renderer) the layer is drawn as it is.
class RetainedLayer {
public:
    // Runs `paint`, which draws the layer through `context`, and brings its result to the screen.
    void Draw(RenderContext& context, const std::function<void()>& paint);
    // Lets every kept tile go.
    void Forget();

    struct Stats {
        int kept = 0;   // tiles of the last frame given their kept pixels
        int drawn = 0;  // tiles of the last frame drawn again
    };
    const Stats& stats() const { return stats_; }

private:
    static constexpr int kTile = 32;  // pixels each way
    struct Tile {
        std::uint64_t hash = 0;  // of the calls that reached it when kept
        bool stored = false;
        std::vector<std::uint32_t> under, over;  // its pixels before and after the layer, row by row
    };
    enum State : std::uint8_t { Untouched, Kept, Drawn };

    DrawList list_;
    int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
    std::vector<Tile> tiles_;
    std::vector<std::uint64_t> hashes_;  // this frame's, per tile
    std::vector<State> states_;          // this frame's, per tile
    Stats stats_;
};

}  // namespace Engine
