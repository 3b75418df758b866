#include "puzzle/water/WaterSurface.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Texture.h"
#include "puzzle/water/WaterDrop.h"

namespace Water {

namespace {
float SmoothStep(float a, float b, float x) {
    float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}
}  // namespace

void WaterSurface::Describe(Engine::TypeBuilder& t) {
    Engine::Renderer::Describe(t);
    t.Field("color", &WaterSurface::color)
        .Field("pixelsPerUnit", &WaterSurface::pixelsPerUnit)
        .Field("blobScale", &WaterSurface::blobScale)
        .Field("threshold", &WaterSurface::threshold)
        .Field("edgeSoftness", &WaterSurface::edgeSoftness)
        .Field("rimWidth", &WaterSurface::rimWidth)
        .Field("opacity", &WaterSurface::opacity);
}

Engine::Rect WaterSurface::bounds() const {
    // The surface covers whatever the camera shows; a huge box keeps it from being culled.
    return WaterDrop::Active().empty() ? Engine::Rect{} : Engine::Rect{-1e6f, -1e6f, 2e6f, 2e6f};
}

void WaterSurface::Splat(Engine::Rect world, int width, int height) {
    field_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0.0f);
    float sx = width / world.width, sy = height / world.height;
    for (const WaterDrop* drop : WaterDrop::Active()) {
        Engine::Vec2 p = drop->transform()->position();
        float r = std::max(drop->worldRadius() * blobScale, 1e-3f);
        float px = (p.x - world.x) * sx, py = (p.y - world.y) * sy;
        float rx = r * sx, ry = r * sy;
        int x0 = std::max(0, static_cast<int>(std::floor(px - rx))), x1 = std::min(width - 1, static_cast<int>(std::ceil(px + rx)));
        int y0 = std::max(0, static_cast<int>(std::floor(py - ry))), y1 = std::min(height - 1, static_cast<int>(std::ceil(py + ry)));
        for (int y = y0; y <= y1; ++y) {
            float dy = (y + 0.5f - py) / ry;
            float* row = field_.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
            for (int x = x0; x <= x1; ++x) {
                float dx = (x + 0.5f - px) / rx;
                float q = 1 - (dx * dx + dy * dy);
                if (q > 0) row[x] += q * q;
            }
        }
    }
}

void WaterSurface::Blur(int width, int height) {
    // Two passes of a separable 1-2-1 filter smooth the blobs' seams into one outline.
    scratch_.resize(field_.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < height; ++y) {
            const float* in = field_.data() + static_cast<size_t>(y) * width;
            float* out = scratch_.data() + static_cast<size_t>(y) * width;
            for (int x = 0; x < width; ++x) {
                float l = in[std::max(x - 1, 0)], r = in[std::min(x + 1, width - 1)];
                out[x] = 0.25f * l + 0.5f * in[x] + 0.25f * r;
            }
        }
        for (int y = 0; y < height; ++y) {
            const float* up = scratch_.data() + static_cast<size_t>(std::max(y - 1, 0)) * width;
            const float* mid = scratch_.data() + static_cast<size_t>(y) * width;
            const float* down = scratch_.data() + static_cast<size_t>(std::min(y + 1, height - 1)) * width;
            float* out = field_.data() + static_cast<size_t>(y) * width;
            for (int x = 0; x < width; ++x) out[x] = 0.25f * up[x] + 0.5f * mid[x] + 0.25f * down[x];
        }
    }
}

bool WaterSurface::Compose(Engine::Rect world, int width, int height) {
    if (WaterDrop::Active().empty() || width <= 0 || height <= 0 || world.width <= 0 || world.height <= 0) return false;
    Splat(world, width, height);
    Blur(width, height);
    if (picture_.width() != width || picture_.height() != height) picture_ = Engine::Image(width, height);
    Engine::Color rim{color.r * 0.62f, color.g * 0.7f, color.b * 0.82f, 1};
    Engine::Color light{std::min(1.0f, color.r + 0.25f), std::min(1.0f, color.g + 0.2f), std::min(1.0f, color.b + 0.1f), 1};
    bool any = false;
    for (int y = 0; y < height; ++y) {
        // Field rows count from the bottom; image rows are stored top row first.
        const float* in = field_.data() + static_cast<size_t>(y) * width;
        Engine::Color32* out = picture_.row(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            float f = in[x];
            float alpha = SmoothStep(threshold - edgeSoftness, threshold, f);
            if (alpha <= 0) {
                out[x] = Engine::Color32{rim.r8(), rim.g8(), rim.b8(), 0};
                continue;
            }
            any = true;
            float edge = 1 - SmoothStep(threshold, threshold + rimWidth, f);
            float deep = SmoothStep(threshold + rimWidth, threshold + 3 * rimWidth, f);
            Engine::Color c = Engine::Color::Lerp(Engine::Color::Lerp(color, light, deep * 0.35f), rim, edge * 0.8f);
            c.a = alpha * opacity * color.a;
            out[x] = Engine::Color32::From(c);
        }
    }
    return any;
}

void WaterSurface::Draw(Engine::RenderContext& context) {
    Engine::Rect view = context.visibleRect();
    int width = std::clamp(static_cast<int>(std::ceil(view.width * pixelsPerUnit)), 1, 1024);
    int height = std::clamp(static_cast<int>(std::ceil(view.height * pixelsPerUnit)), 1, 1024);
    if (!Compose(view, width, height)) return;
    if (!texture_ || texture_->width() != width || texture_->height() != height)
        texture_ = Engine::Texture::CreateStreaming(width, height, Engine::FilterMode::Bilinear);
    texture_->SetPixels(picture_);
    Engine::Vec2 corners[4] = {view.min(), {view.x + view.width, view.y}, view.max(), {view.x, view.y + view.height}};
    context.DrawQuad(*texture_, corners);
}

}  // namespace Water
