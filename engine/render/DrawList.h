#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/RenderContext.h"

namespace Engine {

class Image;
class Texture;

// Whole target pixels, top-left origin, x0..x1 and y0..y1 half open.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

// One drawing call to the screen kept for later, with the context's space, clip and blend at the
// time, the pixels it can touch at most, and a hash of everything that decides its pixels.
// The render context's space, clip and blend, as a call is drawn under them.
struct DrawState {
    bool world = false;
    float scale = 1;
    Vec2 offset{};
    Rect viewport{};
    std::vector<Rect> clips;
    BlendMode blend = BlendMode::Alpha;
};

struct DrawCommand {
    enum class Kind { Clear, Geometry, Quad, Picture };
    Kind kind = Kind::Clear;
    DrawState state;  // the context's when it was issued
    // The call's own arguments (those of its kind).
    const Texture* texture = nullptr;  // Geometry (may be null), Quad
    std::vector<Vertex> vertices;      // Geometry
    std::vector<int> indices;          // Geometry
    Vec2 corners[4]{};                 // Quad
    Rect uv{};                         // Quad
    Color color{};                     // Quad: tint; Clear: the colour
    const Image* picture = nullptr;    // Picture: alive until the list is played
    int left = 0, top = 0;             // Picture
    PixelBox bounds;
    std::uint64_t hash = 0;
};

// The calls of one recording, in order. Commands are reused from one recording to the next so that
// their vectors keep their room.
class DrawList {
public:
    void Clear() { size_ = 0; }
    DrawCommand& Add() {
        if (size_ == commands_.size()) commands_.emplace_back();
        return commands_[size_++];
    }
    size_t size() const { return size_; }
    const DrawCommand& operator[](size_t i) const { return commands_[i]; }

private:
    std::vector<DrawCommand> commands_;
    size_t size_ = 0;
};

}  // namespace Engine
