/*
 * Turns drawing calls in world units or bottom-left pixels into SDL calls, whose origin is top
 * left. Scale, offset, viewport, clip stack and blend mode are shared state that the calls read,
 * so a view is set before drawing. Shapes and lines end in DrawGeometry, pictures in DrawQuad or
 * BlendPicture. Between BeginRecording and EndRecording, calls aimed at the screen are stored in a
 * DrawList with their state, a hash and pixel bounds, and Play later issues one for real. With
 * SDL's software renderer some pictures are blended straight into the surface, after a flush that
 * keeps the order.
 */
#include "engine/render/RenderContext.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/LineGeometry.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SoftwareStretch.h"
#include "engine/render/TextureAccess.h"

namespace Engine {

// Buffers reused between calls to save allocations. The clip is kept in SDL's top-left pixels,
// because blending by hand and recorded bounds must obey the same rectangle as SDL.
struct RenderContext::Scratch {
    std::vector<SDL_Vertex> vertices;
    std::vector<Vertex> shape;
    std::vector<int> indices;
    bool software = false;  // SDL's software renderer draws
    SDL_Rect clip{};        // the clip rectangle last given to SDL
    SoftwareStretch stretch;
};

namespace {

SDL_BlendMode toSdl(BlendMode m) {
    switch (m) {
        case BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case BlendMode::None: return SDL_BLENDMODE_NONE;
        case BlendMode::Alpha: break;
    }
    return SDL_BLENDMODE_BLEND;
}

SDL_Color toSdl(const Color& c) { return {c.r8(), c.g8(), c.b8(), c.a8()}; }

// Disjoint rectangles give a zero size rather than a negative one: 0..10 and 20..30 give a start
// of 20 and a width of 0.
Rect intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// FNV-1a over 8-byte words: names a call by everything that decides its pixels.
struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void Word(std::uint64_t w) { h = (h ^ w) * 1099511628211ull; }
    // Ends with a word holding the leftover bytes and, in its top byte, their count, so trailing
    // zero bytes still change the hash. That word is added even when nothing is left over.
    void Bytes(const void* data, size_t n) {
        const auto* b = static_cast<const unsigned char*>(data);
        for (; n >= 8; n -= 8, b += 8) {
            std::uint64_t w;
            std::memcpy(&w, b, 8);
            Word(w);
        }
        std::uint64_t tail = 0;
        if (n) std::memcpy(&tail, b, n);
        Word(tail ^ (static_cast<std::uint64_t>(n) << 56));
    }
    template <class T>
    void Value(const T& v) {
        // Hashes raw memory, so T must have no padding: stray padding bytes would make equal
        // values hash differently.
        Bytes(&v, sizeof v);
    }
};

// Without overlap the far edge ends up before the near one: a box ending at 5 against a clip
// starting at 10 becomes 10..5.
PixelBox clipped(PixelBox b, const SDL_Rect& clip) {
    return {std::max(b.x0, clip.x), std::max(b.y0, clip.y), std::min(b.x1, clip.x + clip.w), std::min(b.y1, clip.y + clip.h)};
}

}  // namespace

RenderContext::RenderContext(RenderDevice& device) : device_(device), scratch_(std::make_unique<Scratch>()) {
    SDL_RendererInfo info;
    // This flag gates the paths that write to the surface by hand.
    if (device_.renderer() && SDL_GetRendererInfo(device_.renderer(), &info) == 0) scratch_->software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Comes last, because it ends in ApplyClip, which writes to scratch_.
    SetTarget(nullptr);
}

// Defined here, where Scratch is complete, so that scratch_ can be destroyed.
RenderContext::~RenderContext() = default;

// Null means the screen. The target's size must be known before SetPixelSpace makes it the
// viewport.
void RenderContext::SetTarget(RenderTexture* target) {
    target_ = target;
    ApplyTarget();
    drawCalls_ = 0;
    SetPixelSpace();
}

// Binds target_ and reads its size but leaves the clip alone. Callers follow with SetPixelSpace or
// PutState, which work the clip out again from the new height.
void RenderContext::ApplyTarget() {
    SDL_Renderer* r = device_.renderer();
    if (!r) return;
    SDL_Texture* native = target_ ? TextureAccess::Native(*target_, device_) : nullptr;
    // A target without a native texture falls back to the screen.
    if (target_ && !native) target_ = nullptr;
    // Whatever is drawn into a render texture from here on changes it.
    if (target_) TextureAccess::Changed(*target_);
    SDL_SetRenderTarget(r, native);
    if (target_) {
        targetWidth_ = target_->width();
        targetHeight_ = target_->height();
    } else {
        device_.OutputSize(targetWidth_, targetHeight_);
    }
}

bool RenderContext::DrawInto(RenderTexture& target, const std::function<void()>& draw) {
    // Checked before any state is touched, so a false result leaves the context as it was.
    if (!device_.renderer() || !TextureAccess::Native(target, device_)) return false;
    RenderTexture* const previous = target_;
    DrawState state = TakeState();
    const std::int64_t calls = drawCalls_;
    // With a target set, Clear, DrawGeometry and DrawQuad draw at once even while recording, so
    // the texture is filled by the time a recorded call that uses it is played.
    target_ = &target;
    ApplyTarget();
    SetPixelSpace();
    blend_ = BlendMode::Alpha;
    Clear(Color{0, 0, 0, 0});
    draw();
    target_ = previous;
    // Must come before PutState, whose clip flip needs the restored target height.
    ApplyTarget();
    PutState(std::move(state));
    // The whole nested drawing counts as one call.
    drawCalls_ = calls + 1;
    return true;
}

// Moves the clip stack out instead of copying it, so PutState or SetPixelSpace has to follow
// before the clips are used again.
DrawState RenderContext::TakeState() { return {world_, scale_, offset_, viewport_, std::move(clips_), blend_}; }

void RenderContext::PutState(DrawState state) {
    world_ = state.world;
    scale_ = state.scale;
    offset_ = state.offset;
    viewport_ = state.viewport;
    clips_ = std::move(state.clips);
    blend_ = state.blend;
    ApplyClip();
}

// True when a picture can be written to the screen by hand. ARGB8888 is the layout that the loop
// in BlendPicture packs, and Alpha the one blend it computes.
bool RenderContext::blendsPictures() const {
    SDL_Surface* s = device_.surface();
    return scratch_->software && !target_ && s && s->format->format == SDL_PIXELFORMAT_ARGB8888 && blend_ == BlendMode::Alpha;
}

// left and top count from the surface's top-left corner and do not pass through ToPixel. False
// means nothing was drawn and the caller needs another way; true includes a picture that is wholly
// clipped away.
bool RenderContext::BlendPicture(const Image& picture, int left, int top, std::uint64_t version) {
    if (!blendsPictures() || picture.empty()) return false;
    if (recording_) {
        DrawCommand& c = Keep(static_cast<int>(DrawCommand::Kind::Picture));
        // Only the address is kept, so the picture must outlive the playback.
        c.picture = &picture;
        c.left = left;
        c.top = top;
        Hasher h{c.hash};
        h.Value(left);
        h.Value(top);
        h.Value(picture.width());
        h.Value(picture.height());
        // A non-zero version stands for the pixels and spares hashing them, so it must change
        // whenever they do.
        if (version) h.Value(version);
        else h.Bytes(picture.pixels().data(), picture.pixels().size() * sizeof(Color32));
        c.hash = h.h;
        c.bounds = clipped({left, top, left + picture.width(), top + picture.height()}, scratch_->clip);
        return true;
    }
    SDL_Surface* s = device_.surface();
    // Queued drawing lands first, so the picture sits over it.
    SDL_RenderFlush(device_.renderer());
    const SDL_Rect& clip = scratch_->clip;
    // SDL's clip does not guard direct writes, so the clip and the surface's edges are applied
    // here.
    const int x0 = std::max({left, clip.x, 0}), x1 = std::min({left + picture.width(), clip.x + clip.w, s->w});
    const int y0 = std::max({top, clip.y, 0}), y1 = std::min({top + picture.height(), clip.y + clip.h, s->h});
    ++drawCalls_;
    if (x0 >= x1 || y0 >= y1) return true;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return false;
    const Color32* pixels = picture.pixels().data();
    for (int y = y0; y < y1; ++y) {
        // Starts x0 - left pixels into the row, past the part cut off. Surface rows lie pitch
        // bytes apart, which can be more than their pixels take.
        const Color32* src = pixels + static_cast<size_t>(y - top) * static_cast<size_t>(picture.width()) + (x0 - left);
        auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch)) + x0;
        for (int x = x0; x < x1; ++x, ++src, ++dst) {
            const unsigned sa = src->a;
            if (sa == 0) continue;
            if (sa == 255) {
                *dst = 0xff000000u | (unsigned{src->r} << 16) | (unsigned{src->g} << 8) | src->b;
                continue;
            }
            // The rasteriser's blend: source premultiplied by its alpha, then over the screen.
            const std::uint32_t d = *dst;
            const unsigned inv = 255 - sa;
            // A red of 200 at alpha 128 over a red of 100 gives 100 + 49 = 149. Both terms round
            // down, so the sum stays within 255.
            const unsigned r = src->r * sa / 255 + inv * ((d >> 16) & 0xff) / 255;
            const unsigned g = src->g * sa / 255 + inv * ((d >> 8) & 0xff) / 255;
            const unsigned b = src->b * sa / 255 + inv * (d & 0xff) / 255;
            const unsigned a = sa + inv * (d >> 24) / 255;
            *dst = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return true;
}

// orthographicSize is half the visible height. A viewport of 800 by 600 with size 5 gives 60
// pixels per unit; a center of (2, 1) then gives an offset of (280, 240), which puts that point at
// (400, 300).
void RenderContext::SetWorldView(Vec2 center, float orthographicSize, Rect viewport) {
    world_ = true;
    float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
    scale_ = viewport.height / (2.0f * size);
    // Catches an empty viewport and NaN, so the scale stays positive.
    if (!(scale_ > 0)) scale_ = 1;
    Vec2 mid = viewport.center();
    offset_ = {mid.x - center.x * scale_, mid.y - center.y * scale_};
    viewport_ = viewport;
    clips_.clear();
    ApplyClip();
}

// One unit is one pixel, with the origin at the bottom left. The blend mode is kept.
void RenderContext::SetPixelSpace() {
    world_ = false;
    scale_ = 1;
    offset_ = {};
    viewport_ = {0, 0, static_cast<float>(targetWidth_), static_cast<float>(targetHeight_)};
    clips_.clear();
    ApplyClip();
}

// The result is in the current units, world or pixels, and shrinks with the clip stack.
Rect RenderContext::visibleRect() const {
    Rect clip = clips_.empty() ? viewport_ : clips_.back();
    Vec2 a = FromPixel(clip.min()), b = FromPixel(clip.max());
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

// Cutting with the enclosing clip keeps a nested one inside its parent. The rectangle is in pixels
// even in a world view.
void RenderContext::PushClipRect(Rect pixels) {
    Rect base = clips_.empty() ? viewport_ : clips_.back();
    clips_.push_back(intersect(base, pixels));
    ApplyClip();
}

void RenderContext::PopClipRect() {
    if (clips_.empty()) {
        Log::Warning("A clip rectangle was removed that was never set.");
        return;
    }
    clips_.pop_back();
    ApplyClip();
}

void RenderContext::ApplyClip() {
    SDL_Renderer* r = device_.renderer();
    if (!r) return;
    Rect c = intersect(clips_.empty() ? viewport_ : clips_.back(), {0, 0, static_cast<float>(targetWidth_), static_cast<float>(targetHeight_)});
    // Whole pixels, flipped to SDL's top-left origin.
    int x0 = static_cast<int>(std::lround(c.x)), x1 = static_cast<int>(std::lround(c.x + c.width));
    int y0 = static_cast<int>(std::lround(c.y)), y1 = static_cast<int>(std::lround(c.y + c.height));
    // Edges are rounded, not sizes, so rectangles that share an edge neither overlap nor leave a
    // gap. With a target height of 600, y 100..300 starts at 600 - 300 = 300 from the top.
    SDL_Rect rect{x0, targetHeight_ - y1, x1 - x0, y1 - y0};
    if (rect.w <= 0 || rect.h <= 0) rect = {0, 0, 0, 0};
    scratch_->clip = rect;
    SDL_RenderSetClipRect(r, &rect);
}

// Fills the viewport, within the clip, and not the whole target.
void RenderContext::Clear(Color color) {
    SDL_Renderer* r = device_.renderer();
    if (!r) return;
    const Rect& v = viewport_;
    if (recording_ && !target_) {
        DrawCommand& c = Keep(static_cast<int>(DrawCommand::Kind::Clear));
        c.color = color;
        Hasher h{c.hash};
        h.Value(color);
        c.hash = h.h;
        const float th = static_cast<float>(targetHeight_);
        // Fractional edges are widened to whole pixels, with one more on each side as a margin.
        c.bounds = clipped({static_cast<int>(std::floor(v.x)) - 1, static_cast<int>(std::floor(th - (v.y + v.height))) - 1,
                            static_cast<int>(std::ceil(v.x + v.width)) + 1, static_cast<int>(std::ceil(th - v.y)) + 1},
                           scratch_->clip);
        return;
    }
    SDL_FRect rect{v.x, static_cast<float>(targetHeight_) - (v.y + v.height), v.width, v.height};
    // Blending is off so that the colour replaces what is there, alpha included. DrawInto relies
    // on this to clear to transparent.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, color.r8(), color.g8(), color.b8(), color.a8());
    SDL_RenderFillRectF(r, &rect);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    ++drawCalls_;
}

void RenderContext::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
    SDL_Renderer* r = device_.renderer();
    if (!r || vertices.empty()) return;
    if (recording_ && !target_) {
        DrawCommand& c = Keep(static_cast<int>(DrawCommand::Kind::Geometry));
        c.texture = texture;
        // Copied, since callers pass spans over locals and reused buffers. The texture is kept by
        // address and must live until playback.
        c.vertices.assign(vertices.begin(), vertices.end());
        c.indices.assign(indices.begin(), indices.end());
        Hasher h{c.hash};
        h.Value(texture);
        if (texture) {
            // The address alone would miss a change of content, so the version joins the hash.
            h.Value(texture->version());
            h.Value(texture->filterMode());
        }
        h.Bytes(vertices.data(), vertices.size_bytes());
        h.Bytes(indices.data(), indices.size_bytes());
        c.hash = h.h;
        BoundPoints(c);
        return;
    }
    SDL_Texture* native = texture ? TextureAccess::Native(const_cast<Texture&>(*texture), device_) : nullptr;
    if (texture && !native) return;
    auto& sv = scratch_->vertices;
    sv.resize(vertices.size());
    const float h = static_cast<float>(targetHeight_);
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        Vec2 px = ToPixel(v.position);
        // Both y and v are flipped, from a bottom-left origin to SDL's top-left one.
        sv[i].position = {px.x, h - px.y};
        sv[i].color = toSdl(v.color);
        sv[i].tex_coord = {v.uv.x, 1.0f - v.uv.y};
    }
    if (native) SDL_SetTextureBlendMode(native, toSdl(blend_));
    else SDL_SetRenderDrawBlendMode(r, toSdl(blend_));
    if (native) {
        // DrawQuad leaves its tint on the texture. It is reset here, as the vertex colours carry
        // the tint.
        SDL_SetTextureColorMod(native, 255, 255, 255);
        SDL_SetTextureAlphaMod(native, 255);
    }
    const int count = static_cast<int>(indices.empty() ? (vertices.size() / 3) * 3 : indices.size());
    if (!indices.empty()) {
        // One bad index rejects the whole call before SDL reads the list.
        for (int i : indices)
            if (i < 0 || static_cast<size_t>(i) >= vertices.size()) {
                Log::Error("Geometry with an index outside its vertices was not drawn.");
                return;
            }
    }
    SDL_RenderGeometry(r, native, sv.data(), static_cast<int>(sv.size()), indices.empty() ? nullptr : indices.data(), indices.empty() ? 0 : count);
    if (!native) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    ++drawCalls_;
}

// Corners run bottom left, bottom right, top right, top left, in current units.
void RenderContext::DrawQuad(const Texture& texture, const Vec2 corners[4], Rect uv, Color tint) {
    SDL_Renderer* r = device_.renderer();
    if (!r) return;
    if (recording_ && !target_) {
        DrawCommand& c = Keep(static_cast<int>(DrawCommand::Kind::Quad));
        c.texture = &texture;
        std::copy_n(corners, 4, c.corners);
        c.uv = uv;
        c.color = tint;
        Hasher h{c.hash};
        h.Value(&texture);
        h.Value(texture.version());
        h.Value(texture.filterMode());
        h.Bytes(corners, 4 * sizeof(Vec2));
        h.Value(uv);
        h.Value(tint);
        c.hash = h.h;
        BoundPoints(c);
        return;
    }
    Vec2 bl = ToPixel(corners[0]), br = ToPixel(corners[1]), tr = ToPixel(corners[2]), tl = ToPixel(corners[3]);
    Vec2 e1 = br - bl, e2 = tl - bl;
    float w = e1.length(), hgt = e2.length();
    if (w < 1e-4f || hgt < 1e-4f) return;
    // A rectangle (rotated or mirrored) goes through the texture copy, which samples smoothly even in
    // the software renderer; anything sheared falls back to two triangles.
    bool rectangle = std::fabs(Vec2::Dot(e1, e2)) < 1e-3f * w * hgt && (tr - (br + e2)).lengthSquared() < 1e-2f;
    if (!rectangle) {
        Vertex v[4] = {{corners[0], tint, {uv.x, uv.y}}, {corners[1], tint, {uv.x + uv.width, uv.y}},
                       {corners[2], tint, {uv.x + uv.width, uv.y + uv.height}}, {corners[3], tint, {uv.x, uv.y + uv.height}}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        DrawGeometry(&texture, v, idx);
        return;
    }
    const float th = static_cast<float>(targetHeight_);
    Vec2 c = bl + (e1 + e2) * 0.5f;
    // SDL turns the copy about the centre of dst, so dst is the unturned rectangle around the
    // quad's centre. A 40 by 20 quad centred at (100, 50) on a target 200 high gets x = 80 and y =
    // 140.
    SDL_FRect dst{c.x - w * 0.5f, th - c.y - hgt * 0.5f, w, hgt};
    // Negated because SDL turns clockwise for positive angles.
    double angle = -std::atan2(e1.y, e1.x) * kRadToDeg;
    // A quad mirrored left to right has e1 pointing left: it is turned by 180 degrees and flipped
    // vertically, which together mirror it horizontally.
    bool mirrored = Vec2::Cross(e1, e2) < 0;
    const bool upright = std::fabs(angle) < 1e-3 && !mirrored;
    // The first of these to return true has done the drawing; otherwise the ordinary copy below
    // follows.
    if (DrawVisibleParts(texture, dst.x, dst.y, dst.w, dst.h, uv, tint, upright) || DrawKeptScale(texture, dst.x, dst.y, dst.w, dst.h, uv, tint, upright)) {
        ++drawCalls_;
        return;
    }
    SDL_Texture* native = TextureAccess::Native(const_cast<Texture&>(texture), device_);
    if (!native) return;
    float tw = static_cast<float>(texture.width()), tht = static_cast<float>(texture.height());
    // uv.y counts from the bottom: the upper half of a texture 64 pixels high, with uv.y and
    // height both 0.5, starts at row 0.
    float sx = uv.x * tw, sy = (1.0f - uv.y - uv.height) * tht;
    SDL_Rect src{static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sy)),
                 std::max(1, static_cast<int>(std::lround(uv.width * tw))), std::max(1, static_cast<int>(std::lround(uv.height * tht)))};
    SDL_SetTextureBlendMode(native, toSdl(blend_));
    SDL_SetTextureColorMod(native, tint.r8(), tint.g8(), tint.b8());
    SDL_SetTextureAlphaMod(native, tint.a8());
    if (std::fabs(angle) < 1e-3 && !mirrored)
        SDL_RenderCopyF(r, native, &src, &dst);
    else
        SDL_RenderCopyExF(r, native, &src, &dst, angle, nullptr, mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    ++drawCalls_;
}

bool RenderContext::DrawVisibleParts(const Texture& texture, float x, float y, float w, float h, Rect uv, Color tint, bool upright) {
    // Only a whole, untinted, upright picture blended onto the screen, scaled to a rectangle inside
    // the clip, is handled; anything else takes the ordinary copy.
    if (!scratch_->software || target_ || texture.visibleRows().empty() || !upright || blend_ != BlendMode::Alpha) return false;
    if (uv.x != 0 || uv.y != 0 || uv.width != 1 || uv.height != 1) return false;
    if (tint.r8() != 255 || tint.g8() != 255 || tint.b8() != 255 || tint.a8() != 255) return false;
    // The renderer places a copy at whole pixels by dropping the fractions.
    SDL_Rect dst{static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h)};
    const SDL_Rect& clip = scratch_->clip;
    // A picture at its own size needs no stretch and goes to the ordinary copy.
    if (dst.w == texture.width() && dst.h == texture.height()) return false;
    // The stretch is not given the clip, so dst must lie wholly inside it and inside the target.
    if (dst.x < clip.x || dst.y < clip.y || dst.x + dst.w > clip.x + clip.w || dst.y + dst.h > clip.y + clip.h) return false;
    if (dst.x < 0 || dst.y < 0 || dst.x + dst.w > targetWidth_ || dst.y + dst.h > targetHeight_) return false;
    return scratch_->stretch.Draw(device_.renderer(), texture.image(), texture.visibleRows(), dst, device_.surface());
}

bool RenderContext::DrawKeptScale(const Texture& texture, float x, float y, float w, float h, Rect uv, Color tint, bool upright) {
    // The cases the renderer stretches smoothly into a temporary picture and then blends (and tints) at 1:1.
    if (!scratch_->software || target_ || !upright || blend_ != BlendMode::Alpha || texture.kind() != Texture::Kind::Static ||
        texture.filterMode() != FilterMode::Bilinear || texture.width() < 2 || texture.height() < 2)
        return false;
    if (uv.x != 0 || uv.y != 0 || uv.width != 1 || uv.height != 1) return false;
    SDL_Rect dst{static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h)};
    const SDL_Rect& clip = scratch_->clip;
    if (dst.w <= 0 || dst.h <= 0 || (dst.w == texture.width() && dst.h == texture.height())) return false;
    if (dst.x < clip.x || dst.y < clip.y || dst.x + dst.w > clip.x + clip.w || dst.y + dst.h > clip.y + clip.h) return false;
    if (dst.x < 0 || dst.y < 0 || dst.x + dst.w > targetWidth_ || dst.y + dst.h > targetHeight_) return false;
    const std::vector<std::uint32_t>* pixels = nullptr;
    SDL_Texture* scaled = TextureAccess::Scaled(const_cast<Texture&>(texture), device_, dst.w, dst.h, scratch_->stretch, &pixels);
    if (!scaled) return false;
    const bool tinted = tint.r8() != 255 || tint.g8() != 255 || tint.b8() != 255 || tint.a8() != 255;
    SDL_Surface* s = device_.surface();
    // Blending by hand needs the scaled pixels at exactly the size of dst and a surface that needs
    // no lock; otherwise SDL applies the tint.
    if (tinted && pixels && pixels->size() == static_cast<size_t>(dst.w) * static_cast<size_t>(dst.h) && s &&
        s->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(s)) {
        // Queued calls must reach the surface first, or they would later land on top of the
        // picture.
        SDL_RenderFlush(device_.renderer());
        BlendTinted(pixels->data(), dst.x, dst.y, dst.w, dst.h, tint);
        return true;
    }
    // A tint is applied by the copy onto the screen, as the renderer applies it after its stretch.
    SDL_SetTextureColorMod(scaled, tint.r8(), tint.g8(), tint.b8());
    SDL_SetTextureAlphaMod(scaled, tint.a8());
    SDL_RenderCopy(device_.renderer(), scaled, nullptr, &dst);
    return true;
}

// Neither clips nor locks, as DrawKeptScale has checked both. pixels must hold width * height
// values with no padding between rows.
void RenderContext::BlendTinted(const std::uint32_t* pixels, int left, int top, int width, int height, Color tint) {
    // The renderer's tinted copy at 1:1, by hand: the source (A B G R from the low byte up) tinted,
    // premultiplied by its alpha, then over the screen, each step divided by 255 as the renderer does.
    SDL_Surface* s = device_.surface();
    const unsigned mr = tint.r8(), mg = tint.g8(), mb = tint.b8(), ma = tint.a8();
    const bool colour = mr != 255 || mg != 255 || mb != 255, alpha = ma != 255;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* in = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + static_cast<size_t>(top + y) * static_cast<size_t>(s->pitch)) + left;
        for (int x = 0; x < width; ++x, ++in, ++out) {
            const std::uint32_t p = *in;
            unsigned sa = p >> 24;
            // A source alpha of 200 with a tint alpha of 128 becomes 100. A red of 255 is then
            // premultiplied to 100, and over a screen red of 50 gives 100 + 30 = 130.
            if (alpha) sa = sa * ma / 255;
            if (sa == 0) continue;
            unsigned sr = p & 0xff, sg = (p >> 8) & 0xff, sb = (p >> 16) & 0xff;
            if (colour) {
                sr = sr * mr / 255;
                sg = sg * mg / 255;
                sb = sb * mb / 255;
            }
            if (sa < 255) {
                sr = sr * sa / 255;
                sg = sg * sa / 255;
                sb = sb * sa / 255;
            }
            const std::uint32_t d = *out;
            const unsigned inv = 255 - sa;
            // Red sits in the low byte of the source but in bits 16 to 23 on the screen, so red
            // and blue change places.
            const unsigned rr = sr + inv * ((d >> 16) & 0xff) / 255, gg = sg + inv * ((d >> 8) & 0xff) / 255, bb = sb + inv * (d & 0xff) / 255;
            const unsigned aa = sa + inv * (d >> 24) / 255;
            *out = aa << 24 | rr << 16 | gg << 8 | bb;
        }
    }
}

// Drops the list's earlier commands. The list is held by address until EndRecording.
void RenderContext::BeginRecording(DrawList& list) {
    list.Clear();
    recording_ = &list;
}

void RenderContext::EndRecording() { recording_ = nullptr; }

// Stores the full state, so that a command can be played on its own. The hash is only started here
// and the caller adds its own data. It covers the resulting clip rectangle rather than the clip
// stack.
DrawCommand& RenderContext::Keep(int kind) {
    DrawCommand& c = recording_->Add();
    c.kind = static_cast<DrawCommand::Kind>(kind);
    c.state = {world_, scale_, offset_, viewport_, clips_, blend_};
    c.texture = nullptr;
    c.picture = nullptr;
    Hasher h;
    h.Value(kind);
    h.Value(world_);
    h.Value(scale_);
    h.Value(offset_);
    h.Value(viewport_);
    h.Value(blend_);
    h.Value(scratch_->clip);
    c.hash = h.h;
    return c;
}

// Uses the current scale and offset, so it must run while the state being recorded is in force.
void RenderContext::BoundPoints(DrawCommand& c) const {
    // Every pixel a call of these points can touch, with room for the rasteriser's rounding.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    auto add = [&](Vec2 p) {
        Vec2 px = ToPixel(p);
        const float y = static_cast<float>(targetHeight_) - px.y;
        x0 = std::min(x0, px.x);
        x1 = std::max(x1, px.x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    };
    if (c.kind == DrawCommand::Kind::Quad)
        for (const Vec2& p : c.corners) add(p);
    else
        for (const Vertex& v : c.vertices) add(v.position);
    // No usable points, or a spread too wide to convert to int, gives the whole target instead.
    if (!(x0 <= x1 && y0 <= y1) || x1 - x0 > 1e7f || y1 - y0 > 1e7f) {
        c.bounds = clipped({0, 0, targetWidth_, targetHeight_}, scratch_->clip);
        return;
    }
    c.bounds = clipped({static_cast<int>(std::floor(x0)) - 2, static_cast<int>(std::floor(y0)) - 2, static_cast<int>(std::ceil(x1)) + 2,
                        static_cast<int>(std::ceil(y1)) + 2},
                       scratch_->clip);
}

// Swaps in the command's state, draws, then puts the caller's state back. recording_ is cleared
// meanwhile, or the call would be stored again. The texture or picture the command points to must
// still exist.
void RenderContext::Play(const DrawCommand& c) {
    DrawList* const list = recording_;
    DrawState state = TakeState();
    recording_ = nullptr;
    PutState(c.state);
    switch (c.kind) {
        case DrawCommand::Kind::Clear: Clear(c.color); break;
        case DrawCommand::Kind::Geometry: DrawGeometry(c.texture, c.vertices, c.indices); break;
        case DrawCommand::Kind::Quad: DrawQuad(*c.texture, c.corners, c.uv, c.color); break;
        case DrawCommand::Kind::Picture: BlendPicture(*c.picture, c.left, c.top); break;
    }
    recording_ = list;
    PutState(std::move(state));
}

// Lends out the surface's own memory, without a copy. Surfaces that need a lock are refused, and a
// false result leaves out untouched.
bool RenderContext::AccessScreen(ScreenPixels& out) {
    SDL_Surface* s = device_.surface();
    if (!scratch_->software || target_ || !s || s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(s)) return false;
    // Brings queued drawing into the pixels before they are read or written.
    SDL_RenderFlush(device_.renderer());
    out = {static_cast<std::uint8_t*>(s->pixels), s->pitch, s->w, s->h};
    return true;
}

void RenderContext::FillRect(Rect rect, Color color) {
    Vertex v[4] = {{{rect.x, rect.y}, color, {}}, {{rect.x + rect.width, rect.y}, color, {}},
                   {{rect.x + rect.width, rect.y + rect.height}, color, {}}, {{rect.x, rect.y + rect.height}, color, {}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    DrawGeometry(nullptr, v, idx);
}

// Expects an outline that does not cross itself. The scratch buffers can be shared because
// DrawGeometry has copied or submitted them before it returns.
void RenderContext::FillPolygon(std::span<const Vec2> points, Color color) {
    if (points.size() < 3) return;
    auto& shape = scratch_->shape;
    auto& idx = scratch_->indices;
    shape.clear();
    idx.clear();
    for (Vec2 p : points) shape.push_back({p, color, {}});
    // The vertices stand in the order of points, so the indices need no offset.
    TriangulatePolygon(points, idx);
    DrawGeometry(nullptr, shape, idx);
}

int RenderContext::CircleSegments(float radius) const {
    // In pixels, so a circle gets finer as the view zooms in. A radius of 10 pixels gives 62.8 /
    // 3, so 21 segments; 1 pixel gives the minimum of 12, and from about 61 pixels it stays at
    // 128.
    float px = radius * scale_;
    // About one segment per 3 pixels of circumference, within sane bounds.
    return std::clamp(static_cast<int>(std::ceil(2 * kPi * px / 3.0f)), 12, 128);
}

void RenderContext::FillCircle(Vec2 center, float radius, Color color, int segments) {
    if (!(radius > 0)) return;
    int n = segments > 2 ? segments : CircleSegments(radius);
    std::vector<Vertex> v;
    std::vector<int> idx;
    v.reserve(static_cast<size_t>(n) + 1);
    v.push_back({center, color, {}});
    for (int k = 0; k < n; ++k) {
        float a = 2 * kPi * static_cast<float>(k) / static_cast<float>(n);
        v.push_back({center + Vec2{std::cos(a), std::sin(a)} * radius, color, {}});
        // The modulo joins the last slice back to vertex 1.
        idx.insert(idx.end(), {0, 1 + k, 1 + (k + 1) % n});
    }
    DrawGeometry(nullptr, v, idx);
}

// Two equal points collapse to one in LineGeometry, and with flat ends that draws nothing.
void RenderContext::DrawLine(Vec2 a, Vec2 b, float width, Color color) {
    const Vec2 pts[2] = {a, b};
    DrawPolyline(pts, width, color, false);
}

// The other style defaults stand: mitred joins and flat ends. The width is in current units, so in
// a world view it scales with the zoom.
void RenderContext::DrawPolyline(std::span<const Vec2> points, float width, Color color, bool closed) {
    std::vector<LinePoint> lp;
    lp.reserve(points.size());
    for (Vec2 p : points) lp.push_back({p, width, color});
    std::vector<Vertex> v;
    std::vector<int> idx;
    LineStyle style;
    style.loop = closed;
    LineGeometry::Build(lp, style, v, idx);
    DrawGeometry(nullptr, v, idx);
}

}  // namespace Engine
