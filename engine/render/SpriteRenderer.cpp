/*
 * Draws a sprite as a single textured quad, or as up to nine when it is sliced and has a border.
 * localRect places the rectangle around the pivot and drawMatrix carries it to the world; both
 * drawing and bounds build on these two, so a change to either moves the picture and its bounds
 * together. Texture coordinates are handed on as fractions of the whole texture, taken from the
 * sprite's rect in texture pixels.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"

namespace Engine {
namespace {

// Gives the axis-aligned box around the transformed rectangle. All four corners are compared
// because rotation or mirroring can make any of them the extreme one: a unit square turned by 45
// degrees gives a box about 1.41 wide.
Rect boundsOf(const Affine2& m, const Rect& r) {
    Vec2 c[4] = {m.apply(r.min()), m.apply({r.x + r.width, r.y}), m.apply(r.max()), m.apply({r.x, r.y + r.height})};
    Vec2 lo = c[0], hi = c[0];
    for (auto& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

// A failed load also leaves the sprite null, which Draw and bounds treat as nothing to show.
void SpriteRenderer::SetSpritePath(const std::string& path) { sprite_ = path.empty() ? nullptr : Sprite::Load(path); }

Rect SpriteRenderer::localRect() const {
    if (!sprite_) return {};
    Vec2 s = drawMode == SpriteDrawMode::Sliced ? size : sprite_->size();
    Vec2 p = sprite_->pivot();
    // Shifts the rectangle so that the pivot falls on the origin: size 2 x 1 with pivot (0.5, 0)
    // spans x from -1 to 1 and y from 0 to 1.
    return {-p.x * s.x, -p.y * s.y, s.x, s.y};
}

Affine2 SpriteRenderer::drawMatrix() const {
    Affine2 m = transform()->localToWorld();
    // The flip stands on the right of the product so that it acts on local points before the
    // transform; on the left it would mirror about the world origin.
    if (flipX || flipY) m = m * Affine2{flipX ? -1.0f : 1.0f, 0, 0, flipY ? -1.0f : 1.0f, 0, 0};
    return m;
}

Rect SpriteRenderer::bounds() const {
    if (!sprite_) return {};
    return boundsOf(drawMatrix(), localRect());
}

void SpriteRenderer::Draw(RenderContext& context) {
    if (!sprite_ || color.a <= 0) return;
    const Affine2 m = drawMatrix();
    if (drawMode == SpriteDrawMode::Sliced && sprite_->border().any()) {
        DrawSliced(context, m);
        return;
    }
    Rect r = localRect();
    Vec2 corners[4] = {m.apply(r.min()), m.apply({r.x + r.width, r.y}), m.apply(r.max()), m.apply({r.x, r.y + r.height})};
    const Texture& tex = *sprite_->texture();
    const Rect& pr = sprite_->rect();
    Rect uv{pr.x / tex.width(), pr.y / tex.height(), pr.width / tex.width(), pr.height / tex.height()};
    context.DrawQuad(tex, corners, uv, color);
}

void SpriteRenderer::DrawSliced(RenderContext& context, const Affine2& m) {
    const Sprite& s = *sprite_;
    const Texture& tex = *s.texture();
    const Rect& pr = s.rect();
    const SpriteBorder& b = s.border();
    const float ppu = s.pixelsPerUnit();
    Rect r = localRect();
    // Edges keep their own size unless the target is too small for both, then they shrink together.
    float left = b.left / ppu, right = b.right / ppu, bottom = b.bottom / ppu, top = b.top / ppu;
    // Example: width 1 with edges 0.3 and 0.9 gives k = 1 / 1.2, so the edges become 0.25 and 0.75
    // and the middle column has no width left. The second test keeps the divisor above zero.
    if (left + right > r.width && left + right > 0) {
        float k = r.width / (left + right);
        left *= k, right *= k;
    }
    if (bottom + top > r.height && bottom + top > 0) {
        float k = r.height / (bottom + top);
        bottom *= k, top *= k;
    }
    // Four cuts bound three columns or rows. xs and ys are in local units and may have shrunk; us
    // and vs stay in texture pixels with the full border, so a shrunken edge still shows its whole
    // picture.
    const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const float ys[4] = {r.y, r.y + bottom, r.y + r.height - top, r.y + r.height};
    const float us[4] = {pr.x, pr.x + b.left, pr.x + pr.width - b.right, pr.x + pr.width};
    const float vs[4] = {pr.y, pr.y + b.bottom, pr.y + pr.height - b.top, pr.y + pr.height};
    const float tw = static_cast<float>(tex.width()), th = static_cast<float>(tex.height());
    // The nine pieces are drawn one by one and rounded apart: each inner edge reaches half a pixel
    // over its neighbour so that no background shows through a seam (the stretch is invisible).
    Vec2 origin = context.ToPixel(m.apply({r.x, r.y}));
    // Measures one local unit in pixels through both the matrix and the view, so scale and
    // rotation count. At 50 pixels per unit the overlap is 0.01 units; an axis squashed to nothing
    // gets none instead of a division by zero.
    float pxPerX = (context.ToPixel(m.apply({r.x + 1, r.y})) - origin).length();
    float pxPerY = (context.ToPixel(m.apply({r.x, r.y + 1})) - origin).length();
    const float overlapX = pxPerX > 1e-6f ? 0.5f / pxPerX : 0.0f, overlapY = pxPerY > 1e-6f ? 0.5f / pxPerY : 0.0f;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Pieces without area on the target or in the texture are skipped, such as the middle
            // column when the borders take up the whole width.
            if (xs[i + 1] - xs[i] <= 1e-6f || ys[j + 1] - ys[j] <= 1e-6f) continue;
            if (us[i + 1] - us[i] <= 0 || vs[j + 1] - vs[j] <= 0) continue;
            // Only edges shared with another piece are pushed out; the outer rim stays on the
            // rectangle.
            float x0 = xs[i] - (i > 0 ? overlapX : 0), x1 = xs[i + 1] + (i < 2 ? overlapX : 0);
            float y0 = ys[j] - (j > 0 ? overlapY : 0), y1 = ys[j + 1] + (j < 2 ? overlapY : 0);
            Vec2 corners[4] = {m.apply({x0, y0}), m.apply({x1, y0}), m.apply({x1, y1}), m.apply({x0, y1})};
            Rect uv{us[i] / tw, vs[j] / th, (us[i + 1] - us[i]) / tw, (vs[j + 1] - vs[j]) / th};
            context.DrawQuad(tex, corners, uv, color);
        }
}

void SpriteRenderer::Describe(TypeBuilder& t) {
    Renderer::Describe(t);
    t.Property("sprite", &SpriteRenderer::SetSpritePath)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY)
        .Field("size", &SpriteRenderer::size)
        .Custom<SpriteRenderer>("drawMode", [](SpriteRenderer& r, const Json& j, FieldContext&) {
            // A value that is not a string throws from get, just as an unknown mode name throws
            // below.
            std::string mode = j.get<std::string>();
            if (mode == "Sliced") r.drawMode = SpriteDrawMode::Sliced;
            else if (mode == "Simple") r.drawMode = SpriteDrawMode::Simple;
            else throw std::invalid_argument("drawMode is Simple or Sliced, not " + mode);
        });
}

}  // namespace Engine
