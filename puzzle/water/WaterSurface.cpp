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

void WaterSurface::Clear(int width, int height) {
    if (width != fieldWidth_ || height != fieldHeight_) {
        fieldWidth_ = width;
        fieldHeight_ = height;
        field_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0.0f);
        scratch_.assign(field_.size(), 0.0f);
        fieldSpans_.assign(static_cast<size_t>(height), {});
        scratchSpans_.assign(static_cast<size_t>(height), {});
        return;
    }
    // Only the cells last frame wrote can be non-zero.
    for (int y = 0; y < height; ++y) {
        float* fieldRow = field_.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        float* scratchRow = scratch_.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        Span& f = fieldSpans_[static_cast<size_t>(y)];
        Span& s = scratchSpans_[static_cast<size_t>(y)];
        if (!f.empty()) std::fill(fieldRow + f.begin, fieldRow + f.end, 0.0f);
        if (!s.empty()) std::fill(scratchRow + s.begin, scratchRow + s.end, 0.0f);
        f = s = {};
    }
}

namespace {
// The smallest span covering both.
void Widen(int& begin, int& end, int b, int e) {
    if (b >= e) return;
    if (begin >= end) {
        begin = b;
        end = e;
        return;
    }
    begin = std::min(begin, b);
    end = std::max(end, e);
}
}  // namespace

void WaterSurface::Splat(Engine::Rect world, int width, int height) {
    float sx = width / world.width, sy = height / world.height;
    for (const WaterDrop* drop : WaterDrop::Active()) {
        Engine::Vec2 p = drop->transform()->position();
        float r = std::max(drop->worldRadius() * blobScale, 1e-3f);
        float px = (p.x - world.x) * sx, py = (p.y - world.y) * sy;
        float rx = r * sx, ry = r * sy;
        int x0 = std::max(0, static_cast<int>(std::floor(px - rx))), x1 = std::min(width - 1, static_cast<int>(std::ceil(px + rx)));
        int y0 = std::max(0, static_cast<int>(std::floor(py - ry))), y1 = std::min(height - 1, static_cast<int>(std::ceil(py + ry)));
        if (x1 < x0) continue;
        // The columns' squared distances are the same on every row of the blob.
        columns_.resize(static_cast<size_t>(x1 - x0 + 1));
        for (int x = x0; x <= x1; ++x) {
            float dx = (x + 0.5f - px) / rx;
            columns_[static_cast<size_t>(x - x0)] = dx * dx;
        }
        const float* dx2 = columns_.data();
        const int n = x1 - x0 + 1;
        for (int y = y0; y <= y1; ++y) {
            float dy = (y + 0.5f - py) / ry;
            const float dy2 = dy * dy;
            float* row = field_.data() + static_cast<size_t>(y) * static_cast<size_t>(width) + x0;
            Span& span = fieldSpans_[static_cast<size_t>(y)];
            Widen(span.begin, span.end, x0, x1 + 1);
            // Adding zero outside the blob leaves a cell as it was (no cell is ever -0), and lets
            // the loop run without a branch.
            for (int i = 0; i < n; ++i) {
                float q = 1 - (dx2[i] + dy2);
                row[i] += q > 0 ? q * q : 0.0f;
            }
        }
    }
}

void WaterSurface::Blur(int width, int height) {
    // Two passes of a separable 1-2-1 filter smooth the blobs' seams into one outline. Each pass
    // reaches one cell further, so a row's span grows by one on each side.
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < height; ++y) {
            const Span& from = fieldSpans_[static_cast<size_t>(y)];
            if (from.empty()) continue;
            const int x0 = std::max(from.begin - 1, 0), x1 = std::min(from.end + 1, width);
            const float* in = field_.data() + static_cast<size_t>(y) * width;
            float* out = scratch_.data() + static_cast<size_t>(y) * width;
            // The border cells repeat themselves beyond the edge; the cells between have both
            // neighbours, and that loop runs without a clamp.
            auto cell = [&](int x) {
                float l = in[std::max(x - 1, 0)], r = in[std::min(x + 1, width - 1)];
                out[x] = 0.25f * l + 0.5f * in[x] + 0.25f * r;
            };
            const int inner0 = std::max(x0, 1), inner1 = std::max(inner0, std::min(x1, width - 1));
            for (int x = x0; x < std::min(inner0, x1); ++x) cell(x);
            for (int x = inner0; x < inner1; ++x) out[x] = 0.25f * in[x - 1] + 0.5f * in[x] + 0.25f * in[x + 1];
            for (int x = std::max(inner1, x0); x < x1; ++x) cell(x);
            Span& to = scratchSpans_[static_cast<size_t>(y)];
            Widen(to.begin, to.end, x0, x1);
        }
        for (int y = 0; y < height; ++y) {
            const int yUp = std::max(y - 1, 0), yDown = std::min(y + 1, height - 1);
            int x0 = 0, x1 = 0;
            for (int near : {yUp, y, yDown}) {
                const Span& s = scratchSpans_[static_cast<size_t>(near)];
                Widen(x0, x1, s.begin, s.end);
            }
            if (x0 >= x1) continue;
            const float* up = scratch_.data() + static_cast<size_t>(yUp) * width;
            const float* mid = scratch_.data() + static_cast<size_t>(y) * width;
            const float* down = scratch_.data() + static_cast<size_t>(yDown) * width;
            float* out = field_.data() + static_cast<size_t>(y) * width;
            for (int x = x0; x < x1; ++x) out[x] = 0.25f * up[x] + 0.5f * mid[x] + 0.25f * down[x];
            Span& to = fieldSpans_[static_cast<size_t>(y)];
            Widen(to.begin, to.end, x0, x1);
        }
    }
}

void WaterSurface::Paint(int width, int height, bool& any) {
    Engine::Color rim{color.r * 0.62f, color.g * 0.7f, color.b * 0.82f, 1};
    Engine::Color light{std::min(1.0f, color.r + 0.25f), std::min(1.0f, color.g + 0.2f), std::min(1.0f, color.b + 0.1f), 1};
    const Engine::Color32 clear{rim.r8(), rim.g8(), rim.b8(), 0};
    // An empty cell is clear unless the settings fade the edge in below zero; then every cell is painted.
    const bool emptyIsClear = SmoothStep(threshold - edgeSoftness, threshold, 0.0f) <= 0;
    if (picture_.width() != width || picture_.height() != height || clear != clearPixel_) {
        picture_ = Engine::Image(width, height, clear);
        clearPixel_ = clear;
        pictureSpans_.assign(static_cast<size_t>(height), {});
    }
    // From here on every smooth step below is at its end: the deep water's pixel, the same for every
    // cell, so the body of a large pool costs a comparison a cell.
    const bool hasDeep = rimWidth > 0 && edgeSoftness >= 0;
    const float deepFrom = threshold + 3 * rimWidth;
    Engine::Color deepColor = Engine::Color::Lerp(Engine::Color::Lerp(color, light, 0.35f), rim, 0.0f);
    deepColor.a = opacity * color.a;
    const Engine::Color32 deepPixel = Engine::Color32::From(deepColor);
    for (int y = 0; y < height; ++y) {
        // Field rows count from the bottom; image rows are stored top row first.
        const float* in = field_.data() + static_cast<size_t>(y) * width;
        Engine::Color32* out = picture_.row(height - 1 - y);
        Span now = emptyIsClear ? fieldSpans_[static_cast<size_t>(y)] : Span{0, width};
        Span& was = pictureSpans_[static_cast<size_t>(y)];
        if (!was.empty()) {
            if (now.empty()) {
                std::fill(out + was.begin, out + was.end, clear);
            } else {
                if (was.begin < now.begin) std::fill(out + was.begin, out + std::min(was.end, now.begin), clear);
                if (was.end > now.end) std::fill(out + std::max(was.begin, now.end), out + was.end, clear);
            }
        }
        was = now;
        for (int x = now.begin; x < now.end; ++x) {
            float f = in[x];
            if (hasDeep && f >= deepFrom) {
                out[x] = deepPixel;
                any = true;
                continue;
            }
            float alpha = SmoothStep(threshold - edgeSoftness, threshold, f);
            if (alpha <= 0) {
                out[x] = clear;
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
}

bool WaterSurface::Compose(Engine::Rect world, int width, int height) {
    if (WaterDrop::Active().empty() || width <= 0 || height <= 0 || world.width <= 0 || world.height <= 0) return false;
    Clear(width, height);
    Splat(world, width, height);
    Blur(width, height);
    bool any = false;
    Paint(width, height, any);
    return any;
}

void WaterSurface::Draw(Engine::RenderContext& context) {
    Engine::Rect view = context.visibleRect();
    int width = std::clamp(static_cast<int>(std::ceil(view.width * pixelsPerUnit)), 1, 1024);
    int height = std::clamp(static_cast<int>(std::ceil(view.height * pixelsPerUnit)), 1, 1024);
    if (!Compose(view, width, height)) return;
    if (!texture_ || texture_->width() != width || texture_->height() != height)
        texture_ = Engine::Texture::CreateStreaming(width, height, Engine::FilterMode::Bilinear);
    // Outside the painted spans the picture is clear: the software renderer scales only the rest.
    visibleRows_.resize(pictureSpans_.size());
    std::reverse_copy(pictureSpans_.begin(), pictureSpans_.end(), visibleRows_.begin());
    texture_->SetPixels(picture_, visibleRows_);
    Engine::Vec2 corners[4] = {view.min(), {view.x + view.width, view.y}, view.max(), {view.x, view.y + view.height}};
    context.DrawQuad(*texture_, corners);
}

}  // namespace Water
