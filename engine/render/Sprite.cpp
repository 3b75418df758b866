/*
 * Turns a resource path into a shared sprite and remembers the outcome under that path. Load finds
 * the picture, reads the settings beside it, obtains a texture and passes both to Create, which
 * replaces or clamps unusable arguments instead of failing. Create can also be called directly;
 * such sprites have no path and are not cached.
 */
#include "engine/render/Sprite.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Engine {
namespace {

// A null entry records a failed load, so asking for that path again returns null without another
// search or log line until the cache is cleared.
std::map<std::string, std::shared_ptr<Sprite>>& cache() {
    static std::map<std::string, std::shared_ptr<Sprite>> c;
    return c;
}

struct Meta {
    float pixelsPerUnit = 100;
    Vec2 pivot{0.5f, 0.5f};
    SpriteBorder border;
    float rasterScale = 1;
    FilterMode filter = FilterMode::Bilinear;
};

Meta readMeta(const std::filesystem::path& picture) {
    Meta m;
    std::filesystem::path metaPath = picture;
    metaPath.replace_extension(".json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(metaPath, ec)) return m;
    auto rel = std::filesystem::relative(metaPath, Resources::Root(), ec).generic_string();
    auto json = Resources::LoadJson(rel);
    if (!json || !json->is_object()) {
        Log::Error("The sprite settings " + rel + " are not a JSON object; defaults apply.");
        return m;
    }
    // A value of the wrong type throws. The handler returns a fresh Meta, so settings read before
    // the bad one are dropped too and no half-applied mix is left.
    try {
        m.pixelsPerUnit = json->value("pixelsPerUnit", m.pixelsPerUnit);
        if (json->contains("pivot")) m.pivot = (*json)["pivot"].get<Vec2>();
        if (json->contains("border")) {
            auto b = (*json)["border"].get<std::vector<float>>();
            if (b.size() == 4) m.border = {b[0], b[1], b[2], b[3]};
            else Log::Error("In " + rel + ", \"border\" needs four numbers; it was ignored.");
        }
        m.rasterScale = json->value("rasterScale", m.rasterScale);
        if (json->value("filter", std::string("Bilinear")) == "Point") m.filter = FilterMode::Point;
    } catch (const std::exception& e) {
        Log::Error("The sprite settings " + rel + " have a bad value (" + e.what() + "); defaults apply.");
        return Meta{};
    }
    // Written as a negated comparison so that NaN is refused along with zero and negatives.
    if (!(m.pixelsPerUnit > 0)) {
        Log::Error("In " + rel + ", pixelsPerUnit must be above 0; 100 is used.");
        m.pixelsPerUnit = 100;
    }
    if (!(m.rasterScale > 0) || m.rasterScale > 16) {
        Log::Error("In " + rel + ", rasterScale must be in (0, 16]; 1 is used.");
        m.rasterScale = 1;
    }
    return m;
}

}  // namespace

std::shared_ptr<Sprite> Sprite::Load(const std::string& path) {
    auto& c = cache();
    if (auto it = c.find(path); it != c.end()) return it->second;
    auto file = Resources::Find(path, {".svg", ".png"});
    if (!file) {
        Log::Error("The sprite " + path + " does not exist.");
        c[path] = nullptr;
        return nullptr;
    }
    Meta meta = readMeta(*file);
    bool svg = file->extension() == ".svg";
    float scale = svg ? meta.rasterScale : 1.0f;
    auto texture = Texture::LoadFileWhenNeeded(file->string(), scale);
    if (!texture) {
        c[path] = nullptr;
        return nullptr;
    }
    texture->SetFilterMode(meta.filter);
    SpriteBorder b = meta.border;
    // Border and pixels per unit grow with the raster so that the world size stays the same: an
    // .svg 200 pixels wide at rasterScale 2 and 100 pixels per unit becomes 400 texels at 200 per
    // unit, still 2 units, and a border of 10 becomes 20 texels.
    b = {b.left * scale, b.bottom * scale, b.right * scale, b.top * scale};
    auto sprite = Create(texture, {}, meta.pivot, meta.pixelsPerUnit * scale, b);
    sprite->path_ = path;
    c[path] = sprite;
    return sprite;
}

// Sprites held elsewhere live on; a later Load of the same path makes a separate sprite.
void Sprite::ClearCache() { cache().clear(); }

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit, SpriteBorder border) {
    auto s = std::make_shared<Sprite>();
    if (!texture) {
        Log::Error("A sprite needs a texture; a 1x1 white one is used.");
        texture = Texture::FromImage(Image(1, 1, {255, 255, 255, 255}));
    }
    if (rect.width <= 0 || rect.height <= 0)
        rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    // Borders wider than the sprite would fold the slices over each other.
    border.left = std::clamp(border.left, 0.0f, rect.width);
    // The right edge gets only what the left one leaves: in a rect 10 wide, left 8 and right 5
    // become 8 and 2. Left is clamped first, so this upper limit cannot fall below zero.
    border.right = std::clamp(border.right, 0.0f, rect.width - border.left);
    border.bottom = std::clamp(border.bottom, 0.0f, rect.height);
    border.top = std::clamp(border.top, 0.0f, rect.height - border.bottom);
    s->border_ = border;
    return s;
}

}  // namespace Engine
