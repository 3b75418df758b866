/*
 * Draws a sprite or plain colour over an element's rect in one of three ways. Draw settles the
 * tint, then picks the path: a nine-piece grid, a partial fill, or a single quad. Geometry is
 * built in the element's own space and moved to screen pixels by its transform. DrawRect supplies
 * the aspect-corrected area for quads and fills, while the grid uses the full rect and keeps its
 * picture between draws.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"
#include "engine/ui/KeptPicture.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

Image::Image() = default;
// Defined here because KeptPicture is incomplete in the header, where its unique_ptr could not
// delete it.
Image::~Image() = default;

void Image::OnDisable() {
    // The picture exists only after a first sliced draw, hence the check. The holder itself stays
    // for the next enable.
    if (sliced_) sliced_->Release();
}

void Image::Describe(TypeBuilder& t) {
    Graphic::Describe(t);
    t.Property("sprite", &Image::SetSpritePath)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier)
        .Custom<Image>("imageType", [](Image& i, const Json& j, FieldContext& ctx) {
            std::string s = j.get<std::string>();
            if (s == "Simple") i.type = ImageType::Simple;
            else if (s == "Sliced") i.type = ImageType::Sliced;
            else if (s == "Filled") i.type = ImageType::Filled;
            else Log::Warning("In " + ctx.source + ", the image type " + s + " is unknown; Simple is used.");
        })
        .Custom<Image>("fillMethod", [](Image& i, const Json& j, FieldContext& ctx) {
            std::string s = j.get<std::string>();
            if (s == "Horizontal") i.fillMethod = FillMethod::Horizontal;
            else if (s == "Vertical") i.fillMethod = FillMethod::Vertical;
            else if (s == "Radial360" || s == "Radial") i.fillMethod = FillMethod::Radial360;
            else Log::Warning("In " + ctx.source + ", the fill method " + s + " is unknown; Horizontal is used.");
        })
        .Custom<Image>("nativeSize", [](Image& i, const Json& j, FieldContext&) {
            // Acts at once on the sprite held at that moment and does nothing without one.
            if (j.get<bool>()) i.SetNativeSize();
        });
}

void Image::SetSpritePath(const std::string& path) { sprite_ = path.empty() ? nullptr : Sprite::Load(path); }

Vec2 Image::NativeSize() const {
    if (!sprite_) return {100, 100};
    return sprite_->size() * 100.0f;
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    auto* r = rectTransform();
    if (!r) return;
    Vec2 n = NativeSize();
    r->SetSizeWithCurrentAnchors(0, n.x);
    r->SetSizeWithCurrentAnchors(1, n.y);
}

Rect Image::DrawRect() const {
    auto* r = rectTransform();
    if (!r) return {};
    Rect rect = r->rect();
    // Sliced images keep the full rect, since their middle pieces are meant to stretch.
    if (!preserveAspect || !sprite_ || type == ImageType::Sliced) return rect;
    Vec2 n = NativeSize();
    if (n.x <= 0 || n.y <= 0 || rect.width <= 0 || rect.height <= 0) return rect;
    float aspect = n.x / n.y;
    Rect out = rect;
    // The rect is wider than the picture, so height limits it. A 200x100 sprite in a 300x100 rect
    // has aspect 2 against 3: the width becomes 200, and pivot x 0.5 puts 50 of the spare 100 on
    // the left.
    if (rect.width / rect.height > aspect) {
        out.width = rect.height * aspect;
        out.x = rect.x + (rect.width - out.width) * r->pivot().x;
    } else {
        out.height = rect.width / aspect;
        out.y = rect.y + (rect.height - out.height) * r->pivot().y;
    }
    return out;
}

namespace {

Rect uvOf(const Sprite& s) {
    const auto& tex = *s.texture();
    Rect r = s.rect();
    // Divides the sprite's pixel rect by the texture size, giving 0..1 coordinates. The texture
    // must not be null, so callers check it first or rely on the sprite having one.
    return {r.x / tex.width(), r.y / tex.height(), r.width / tex.width(), r.height / tex.height()};
}

}  // namespace

void Image::Draw(UiDrawContext& ctx) {
    Color tint = drawColor();
    tint.a *= ctx.alpha;
    if (tint.a <= 0.001f) return;
    // A sliced image without a border falls through to the single quad, as it has no edges to
    // preserve.
    if (type == ImageType::Sliced && sprite_ && sprite_->border().any()) return DrawSliced(ctx, tint);
    if (type == ImageType::Filled) return DrawFilled(ctx, tint);
    Rect d = DrawRect();
    const Transform* t = transform();
    Vec2 corners[4] = {t->TransformPoint({d.x, d.y}), t->TransformPoint({d.x + d.width, d.y}),
                       t->TransformPoint({d.x + d.width, d.y + d.height}), t->TransformPoint({d.x, d.y + d.height})};
    if (sprite_ && sprite_->texture()) {
        ctx.render.DrawQuad(*sprite_->texture(), corners, uvOf(*sprite_), tint);
    } else {
        ctx.render.FillPolygon(corners, tint);
    }
}

void Image::DrawSliced(UiDrawContext& ctx, Color tint) {
    const Sprite& s = *sprite_;
    Rect r = rectTransform()->rect();
    Rect uv = uvOf(s);
    const SpriteBorder& b = s.border();
    // Border widths in canvas units: texture pixels at the sprite's scale (100 canvas units per world unit).
    float k = 100.0f / s.pixelsPerUnit() / std::max(0.01f, pixelsPerUnitMultiplier);
    // With 100 pixels per unit and a multiplier of 2, k is 0.5, so a 20-pixel border becomes 10
    // canvas units.
    float l = b.left * k, rr = b.right * k, bo = b.bottom * k, to = b.top * k;
    // Shrink the edges evenly when the rect is smaller than both borders together.
    if (l + rr > r.width && l + rr > 0) {
        // For borders of 20 and 40 in a width of 30, f is 0.5: they become 10 and 20, keep their
        // proportion, and the middle column shrinks to zero instead of overlapping.
        float f = r.width / (l + rr);
        l *= f;
        rr *= f;
    }
    if (bo + to > r.height && bo + to > 0) {
        float f = r.height / (bo + to);
        bo *= f;
        to *= f;
    }
    float xs[4] = {r.x, r.x + l, r.x + r.width - rr, r.x + r.width};
    float ys[4] = {r.y, r.y + bo, r.y + r.height - to, r.y + r.height};
    const float tw = static_cast<float>(s.texture()->width()), th = static_cast<float>(s.texture()->height());
    // Texture cuts use the original border pixels, not the shrunk widths, so a squeezed edge still
    // shows its whole picture.
    float us[4] = {uv.x, uv.x + b.left / tw, uv.x + uv.width - b.right / tw, uv.x + uv.width};
    float vs[4] = {uv.y, uv.y + b.bottom / th, uv.y + uv.height - b.top / th, uv.y + uv.height};
    const Transform* t = transform();
    std::vector<Vertex> verts;
    verts.reserve(16);
    // Vertices go row by row from the bottom, so column x of row y has index y * 4 + x, which the
    // triangles below rely on.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) verts.push_back({t->TransformPoint({xs[x], ys[y]}), tint, {us[x], vs[y]}});
    std::vector<int> idx;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            int i = y * 4 + x;
            // Two triangles per cell. The centre cell has i = 5 and uses corners 5, 6, 10 and 9;
            // adding 4 moves up one row.
            idx.insert(idx.end(), {i, i + 1, i + 5, i, i + 5, i + 4});
        }
    if (!sliced_) sliced_ = std::make_unique<KeptPicture>();
    sliced_->Draw(ctx.render, s.texture(), verts, idx);
}

void Image::DrawFilled(UiDrawContext& ctx, Color tint) {
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    Rect d = DrawRect();
    Rect uv = sprite_ && sprite_->texture() ? uvOf(*sprite_) : Rect{0, 0, 1, 1};
    const Transform* t = transform();
    // Texture coordinates come from the position within the full draw rect, so a partial fill cuts
    // the picture instead of squeezing it. A zero-sized side yields 0 and avoids dividing by zero.
    auto vertexAt = [&](Vec2 local) {
        float fx = d.width > 0 ? (local.x - d.x) / d.width : 0, fy = d.height > 0 ? (local.y - d.y) / d.height : 0;
        return Vertex{t->TransformPoint(local), tint, {uv.x + fx * uv.width, uv.y + fy * uv.height}};
    };
    std::vector<Vertex> verts;
    std::vector<int> idx;
    if (fillMethod != FillMethod::Radial360) {
        Rect f = d;
        if (fillMethod == FillMethod::Horizontal) {
            f.width = d.width * amount;
            // Origin 1 anchors the fill at the far end: for width 200 and amount 0.25, the strip
            // is 50 wide and starts 150 in.
            if (fillOrigin == 1) f.x = d.x + d.width - f.width;
        } else {
            f.height = d.height * amount;
            if (fillOrigin == 1) f.y = d.y + d.height - f.height;
        }
        for (Vec2 p : {Vec2{f.x, f.y}, Vec2{f.x + f.width, f.y}, Vec2{f.x + f.width, f.y + f.height}, Vec2{f.x, f.y + f.height}})
            verts.push_back(vertexAt(p));
        idx = {0, 1, 2, 0, 2, 3};
    } else {
        // A fan from the centre; angles in degrees counter-clockwise from +x.
        Vec2 c = d.center();
        Vec2 h = d.size() * 0.5f;
        float startDeg = fillOrigin == 1 ? 0 : fillOrigin == 2 ? 90 : fillOrigin == 3 ? 180 : 270;
        float sweep = 360.0f * amount * (fillClockwise ? -1.0f : 1.0f);
        // Finds where a ray from the centre leaves the rect: the nearer of the distances to the
        // vertical and horizontal edges. A ray almost parallel to an edge gets a huge distance, so
        // the other one wins.
        auto border = [&](float deg) {
            Vec2 dir = Vec2::Rotate({1, 0}, deg);
            float sx = std::fabs(dir.x) > 1e-6f ? h.x / std::fabs(dir.x) : 1e9f;
            float sy = std::fabs(dir.y) > 1e-6f ? h.y / std::fabs(dir.y) : 1e9f;
            return c + dir * std::min(sx, sy);
        };
        std::vector<float> angles{0};
        float cornerDeg = std::atan2(h.y, h.x) * kRadToDeg;
        float corners[4] = {cornerDeg, 180 - cornerDeg, 180 + cornerDeg, 360 - cornerDeg};
        // Without a vertex at each corner passed, the fan would cut straight across it. For a
        // square starting at 270 degrees, the 225-degree corner has offset 315 counter-clockwise,
        // or 45 clockwise; a clockwise half fill keeps offsets 45 and 135.
        for (float k : corners) {
            // How far along the sweep the fan passes this corner.
            float off = std::fmod(k - startDeg + 720.0f, 360.0f);
            if (sweep < 0) off = std::fmod(360.0f - off, 360.0f);
            if (off > 0 && off < std::fabs(sweep)) angles.push_back(off);
        }
        angles.push_back(std::fabs(sweep));
        // Offsets must ascend for neighbouring vertices to form the fan's triangles, and unique
        // only removes equal neighbours. At full amount, 0 and 360 both stay, which closes the
        // loop.
        std::sort(angles.begin(), angles.end());
        angles.erase(std::unique(angles.begin(), angles.end()), angles.end());
        verts.push_back(vertexAt(c));
        float dir = sweep < 0 ? -1.0f : 1.0f;
        for (float a : angles) verts.push_back(vertexAt(border(startDeg + dir * a)));
        // Vertex 0 is the centre; each triangle joins it to two successive border points.
        for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    }
    // Without a sprite the texture is null and only the tint colours the shape.
    ctx.render.DrawGeometry(sprite_ ? sprite_->texture().get() : nullptr, verts, idx);
}

}  // namespace Engine::UI
