#pragma once
#include <memory>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace Engine {
class Texture;
}

namespace Water {

// Draws every drop in play as one body of liquid: each drop adds a soft blob to a low-resolution
// field over the view, the field is blurred and thresholded on the CPU, and the result is uploaded
// to a streaming texture drawn smoothly scaled over the view, tinted with the water colour.
class WaterSurface : public Engine::Renderer {
public:
    Engine::Color color{0.23f, 0.56f, 0.93f, 1};  // water tint (the equipped water skin)
    float pixelsPerUnit = 32;   // field resolution, pixels per world unit
    float blobScale = 2.2f;     // blob radius as a multiple of the drop's body radius
    float threshold = 0.45f;    // field value at the water's edge
    float edgeSoftness = 0.3f;  // field range over which the edge fades in (antialiasing)
    float rimWidth = 0.35f;     // field range inside the edge drawn as a darker rim
    float opacity = 0.92f;      // alpha of the water body

    const char* typeName() const override { return "WaterSurface"; }
    static void Describe(Engine::TypeBuilder& t);

    void Draw(Engine::RenderContext& context) override;
    Engine::Rect bounds() const override;

    // Builds the picture of the drops over a world rectangle (also used by tests and benchmarks).
    // Returns false when no drop lies in it.
    bool Compose(Engine::Rect world, int width, int height);
    const Engine::Image& picture() const { return picture_; }

private:
    // Columns of a field row that may be non-zero; every other cell is exactly zero, so the blur
    // and the picture skip them and produce what a pass over the whole field would.
    using Span = Engine::PixelSpan;
    void Clear(int width, int height);
    void Splat(Engine::Rect world, int width, int height);
    void Blur(int width, int height);
    void Paint(int width, int height, bool& any);
    std::vector<float> field_, scratch_;
    std::vector<float> columns_;  // one blob's squared column distances, while splatting
    int fieldWidth_ = 0, fieldHeight_ = 0;
    std::vector<Span> fieldSpans_, scratchSpans_, pictureSpans_;  // per field row, bottom row first
    std::vector<Span> visibleRows_;                                // pictureSpans_, top row first
    Engine::Color32 clearPixel_{};
    Engine::Image picture_;
    std::shared_ptr<Engine::Texture> texture_;
};

}  // namespace Water
