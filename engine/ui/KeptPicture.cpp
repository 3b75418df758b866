#include "engine/ui/KeptPicture.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderTexture.h"

namespace Engine::UI {

namespace {
// Beyond this many pixels a kept picture costs more memory than it saves time.
constexpr int kMostPixels = 1024 * 1024;
}  // namespace

KeptPicture::KeptPicture() = default;
KeptPicture::~KeptPicture() = default;

bool KeptPicture::Key::operator==(const Key& o) const {
    if (texture != o.texture || width != o.width || height != o.height || indices != o.indices || vertices.size() != o.vertices.size())
        return false;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex &a = vertices[i], &b = o.vertices[i];
        if (a.position != b.position || a.uv != b.uv || a.color != b.color) return false;
    }
    return true;
}

void KeptPicture::Release() {
    picture_ = {};
    kept_ = {};
    seen_ = {};
}

void KeptPicture::Draw(RenderContext& context, const std::shared_ptr<Texture>& shared, std::span<const Vertex> vertices, std::span<const int> indices) {
    if (!shared) return;
    const Texture& texture = *shared;
    if (!context.blendsPictures() || context.worldSpace() || vertices.empty()) {
        context.DrawGeometry(&texture, vertices, indices);
        return;
    }
    // The picture's corner at whole pixels of the renderer's top-left space, so the rasteriser sees
    // the same fractions in both places.
    const float h = static_cast<float>(context.targetHeight());
    float x0 = vertices[0].position.x, x1 = x0, top = h - vertices[0].position.y, bottom = top;
    for (const Vertex& v : vertices) {
        x0 = std::min(x0, v.position.x);
        x1 = std::max(x1, v.position.x);
        top = std::min(top, h - v.position.y);
        bottom = std::max(bottom, h - v.position.y);
    }
    // Only pictures wholly on the screen: the rasteriser's pixels along the screen's edges differ
    // from those of the same triangles inside a picture.
    if (!(x0 >= 0 && top >= 0 && x1 <= static_cast<float>(context.targetWidth()) && bottom <= h)) {
        context.DrawGeometry(&texture, vertices, indices);
        return;
    }
    const float left = std::floor(x0), up = std::floor(top);
    Key key;
    key.texture = shared;
    key.width = static_cast<int>(std::ceil(x1) - left) + 1;
    key.height = static_cast<int>(std::ceil(bottom) - up) + 1;
    if (static_cast<long>(key.width) * key.height > kMostPixels) {
        context.DrawGeometry(&texture, vertices, indices);
        return;
    }
    key.indices.assign(indices.begin(), indices.end());
    key.vertices.reserve(vertices.size());
    const float ph = static_cast<float>(key.height);
    for (const Vertex& v : vertices) key.vertices.push_back({{v.position.x - left, ph - ((h - v.position.y) - up)}, v.color, v.uv});

    if (picture_.empty() || !(key == kept_)) {
        if (!(key == seen_)) {
            seen_ = std::move(key);
            context.DrawGeometry(&texture, vertices, indices);
            return;
        }
        auto target = RenderTexture::Create(key.width, key.height);
        const bool drawn = context.DrawInto(*target, [&] {
            // Written as they are, transparency included: the one blend happens on the screen.
            context.SetBlendMode(BlendMode::None);
            context.DrawGeometry(&texture, key.vertices, key.indices);
        });
        picture_ = drawn ? target->ReadPixels() : Engine::Image{};
        if (picture_.empty()) {
            kept_ = {};
            context.DrawGeometry(&texture, vertices, indices);
            return;
        }
        kept_ = std::move(key);
        seen_ = {};
        static std::uint64_t made = 0;
        version_ = ++made;
    }
    if (!context.BlendPicture(picture_, static_cast<int>(left), static_cast<int>(up), version_)) context.DrawGeometry(&texture, vertices, indices);
}

}  // namespace Engine::UI
