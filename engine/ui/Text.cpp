/*
 * Draws a block of text inside a rect and answers questions about it: its size, its line count and
 * the link under a point. Draw, preferredSize, lineCount and LinkAt each call Rebuild first, which
 * lays the text out again only when a key made from its inputs has changed, so the setters just
 * store values. The layout is kept in target pixels and builtScale_ converts it back to canvas
 * units. The texture is made later, in Draw, from the same block.
 */
#include "engine/ui/Text.h"

#include <cmath>
#include <sstream>

#include "engine/render/RenderContext.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

void Text::Describe(TypeBuilder& t) {
    Graphic::Describe(t);
    t.Property("text", &Text::SetText)
        .Property("fontSize", &Text::SetFontSize)
        .Property("fontScale", &Text::SetFontScale)
        .Property("font", &Text::SetFontKey)
        .Field("wrap", &Text::wrap)
        .Field("bestFit", &Text::bestFit)
        .Field("minSize", &Text::minSize)
        .Field("maxSize", &Text::maxSize)
        .Field("richText", &Text::richText)
        .Field("bold", &Text::bold)
        .Field("lineSpacing", &Text::lineSpacing)
        .Custom<Text>("alignment", [](Text& x, const Json& j, FieldContext&) {
            x.alignment = TextAnchorFromName(j.get<std::string>(), x.alignment);
        });
}

// Zero, negative, infinite and NaN scales fall back to 1, so the sizes computed from it stay
// usable.
void Text::SetFontScale(float scale) { fontScale_ = std::isfinite(scale) && scale > 0 ? scale : 1.0f; }

void Text::SetFont(std::shared_ptr<Font> font) { font_ = std::move(font); }

void Text::SetFontKey(const std::string& key) {
    auto f = Font::Load(key);
    // A key that yields no font leaves the current one in place.
    if (f) font_ = std::move(f);
}

float Text::PixelScale() const {
    Canvas* c = canvas();
    return c && c->scaleFactor() > 0 ? c->scaleFactor() : 1.0f;
}

// size already carries fontScale_, so pixelSize multiplies by scale alone, while unitScale adds
// fontScale_ for sizes written in tags. With scale 2 and fontScale_ 1.5, a font size of 36 arrives
// here as 54 and gives 108 pixels; a tag size of 20 gives 60.
TextSettings Text::Settings(float scale, int size) const {
    TextSettings s;
    s.text = text_;
    s.richText = richText;
    s.font = font_;
    s.pixelSize = static_cast<float>(size) * scale;
    s.unitScale = scale * fontScale_;
    s.bold = bold;
    s.color = color_;
    s.alignment = alignment;
    s.wrap = wrap;
    RectTransform* r = rectTransform();
    s.maxWidth = r ? r->size().x * scale : 0;
    s.lineSpacing = lineSpacing;
    return s;
}

void Text::Rebuild(float scale) {
    if (!font_) font_ = Font::Default();
    RectTransform* r = rectTransform();
    Vec2 area = r ? r->size() : Vec2{};
    // A new setting that affects the layout or the baked colours must go into this key, or
    // changing it leaves the old block and texture in use. The alpha of color_ is left out because
    // Draw applies it through the tint, so a fade does not rebuild.
    std::ostringstream key;
    key << text_ << '\x1f' << (font_ ? font_->key() : "") << '/' << (font_ ? font_->fallbacks().size() : 0) << '|' << fontSize_
        << '|' << fontScale_ << '|' << bold << richText << wrap << bestFit << '|' << minSize << ',' << maxSize << '|'
        << static_cast<int>(alignment) << '|' << lineSpacing << '|' << area.x << 'x' << area.y << '|' << scale << '|'
        << static_cast<int>(color_.r8()) << ',' << static_cast<int>(color_.g8()) << ',' << static_cast<int>(color_.b8());
    if (key.str() == builtKey_) return;
    builtKey_ = key.str();
    builtScale_ = scale;
    texture_.reset();
    if (!font_) {
        block_ = {};
        return;
    }
    int size = static_cast<int>(std::lround(fontSize_ * fontScale_));
    if (bestFit) {
        int lo = std::max(1, static_cast<int>(std::lround(minSize * fontScale_)));
        int hi = std::max(lo, static_cast<int>(std::lround(maxSize * fontScale_)));
        auto fits = [&](int s) {
            TextBlock b = TextLayout::Build(Settings(scale, s));
            return b.size.x <= area.x * scale + 0.5f && b.size.y <= area.y * scale + 0.5f;
        };
        // Binary search for the largest size that fits, on the assumption that smaller sizes fit
        // whenever a larger one does. From 10 to 40 it tries 25, then 33 if that fits or 17 if
        // not. When nothing fits, the lower bound stays.
        size = lo;
        while (lo <= hi) {
            int mid = (lo + hi) / 2;
            if (fits(mid)) {
                size = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    usedSize_ = size;
    block_ = TextLayout::Build(Settings(scale, size));
}

Rect Text::BlockRect() const {
    RectTransform* r = rectTransform();
    Rect area = r ? r->rect() : Rect{};
    Vec2 s = block_.size / builtScale_;
    float x = area.x + (area.width - s.x) * AnchorFractionX(alignment);
    // y grows upwards here. With a rect 100 high at y 0, a block 40 high and a fraction of 0.5,
    // the top lands at 70 and the bottom at 30.
    float top = area.y + area.height - (area.height - s.y) * AnchorFractionY(alignment);
    return {x, top - s.y, s.x, s.y};
}

Vec2 Text::preferredSize() {
    Rebuild(PixelScale());
    return block_.size / builtScale_;
}

int Text::lineCount() {
    Rebuild(PixelScale());
    return block_.lineCount;
}

std::optional<std::string> Text::LinkAt(Vec2 screen) {
    Rebuild(PixelScale());
    Rect b = BlockRect();
    Vec2 local = transform()->InverseTransformPoint(screen);
    // Run boxes are in block pixels with y down, so the distance is measured from the block's top
    // edge and scaled up.
    Vec2 px{(local.x - b.x) * builtScale_, (b.y + b.height - local.y) * builtScale_};
    for (const auto& run : block_.runs)
        if (!run.link.empty() && run.box.contains(px)) return run.link;
    return std::nullopt;
}

void Text::Draw(UiDrawContext& ctx) {
    Rebuild(ctx.scaleFactor > 0 ? ctx.scaleFactor : PixelScale());
    if (block_.empty()) return;
    float a = color_.a * stateTint_.a * ctx.alpha;
    if (a <= 0.001f) return;
    if (!texture_) texture_ = Texture::FromImage(TextLayout::Rasterise(block_), FilterMode::Bilinear);
    if (!texture_) return;
    Rect b = BlockRect();
    const Transform* t = transform();
    Vec2 c[4] = {t->TransformPoint({b.x, b.y}), t->TransformPoint({b.x + b.width, b.y}),
                 t->TransformPoint({b.x + b.width, b.y + b.height}), t->TransformPoint({b.x, b.y + b.height})};
    // Upright and at its rasterised scale: snap to whole pixels so glyphs map 1:1 onto the screen.
    Vec2 ls = t->lossyScale();
    if (std::fabs(t->rotation()) < 0.01f && std::fabs(ls.x - builtScale_) < 1e-3f && std::fabs(ls.y - builtScale_) < 1e-3f) {
        // One shift, taken from the first corner, moves the whole quad, so its size is unchanged.
        Vec2 snap{std::round(c[0].x) - c[0].x, std::round(c[0].y) - c[0].y};
        for (auto& p : c) p += snap;
    }
    // The text's own colour is already in the texture; the tint adds the state's colour and the
    // combined alpha.
    Color tint{stateTint_.r, stateTint_.g, stateTint_.b, a};
    ctx.render.DrawQuad(*texture_, c, {0, 0, 1, 1}, tint);
}

}  // namespace Engine::UI
