/*
 * Paints a unit square through the object's transform: one quad for the belt, then a row of cleats
 * placed by the material's repeat count and shift. The material is read on each draw, so a change
 * to it shows the next time, and bounds encloses the same square.
 */
#include "puzzle/items/BeltRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"

namespace Water::Items {

void BeltRenderer::Describe(Engine::TypeBuilder& t) {
    Engine::Renderer::Describe(t);
    // The colours live in the material, so reading them changes it for whoever shares it.
    t.Custom<BeltRenderer>("beltColor", [](BeltRenderer& r, const Engine::Json& j, Engine::FieldContext& ctx) {
         Engine::FieldReader<Engine::Color>::Read(j, r.material->beltColor, ctx);
     }).Custom<BeltRenderer>("treadColor", [](BeltRenderer& r, const Engine::Json& j, Engine::FieldContext& ctx) {
        Engine::FieldReader<Engine::Color>::Read(j, r.material->treadColor, ctx);
    });
}

void BeltRenderer::Draw(Engine::RenderContext& context) {
    const Engine::Affine2& m = transform()->localToWorld();
    auto quad = [&](float u0, float u1, Engine::Color c) {
        Engine::Vec2 pts[4] = {m.apply({u0 - 0.5f, -0.5f}), m.apply({u1 - 0.5f, -0.5f}), m.apply({u1 - 0.5f, 0.5f}),
                               m.apply({u0 - 0.5f, 0.5f})};
        context.FillPolygon(pts, c);
    };
    quad(0, 1, material->beltColor);
    float repeats = material->textureScale.x;
    // The negated test also rejects NaN; zero would break the divisions below.
    if (!(repeats > 0) || !std::isfinite(repeats)) return;
    // A belt many thousand repeats long would draw forever; past a screenful the cleats are a blur.
    int count = static_cast<int>(std::min(std::ceil(repeats) + 1, 4096.0f));
    // Keeps the fractional part, also for negative shifts: -0.25 becomes 0.75.
    float offset = material->textureOffset.x - std::floor(material->textureOffset.x);
    float width = std::clamp(material->treadWidth, 0.0f, 1.0f);
    // Starts one repeat early for the cleat entering at the left edge. With 4 repeats, shift 0.75
    // and width 0.45, k = -1 spans -0.0625 to 0.05 and is cut to 0 to 0.05.
    for (int k = -1; k < count; ++k) {
        float u0 = (static_cast<float>(k) + offset) / repeats;
        float u1 = u0 + width / repeats;
        u0 = std::max(u0, 0.0f);
        u1 = std::min(u1, 1.0f);
        if (u1 > u0) quad(u0, u1, material->treadColor);
    }
}

Engine::Rect BeltRenderer::bounds() const {
    const Engine::Affine2& m = transform()->localToWorld();
    Engine::Vec2 c[4] = {m.apply({-0.5f, -0.5f}), m.apply({0.5f, -0.5f}), m.apply({0.5f, 0.5f}), m.apply({-0.5f, 0.5f})};
    Engine::Vec2 lo = c[0], hi = c[0];
    for (Engine::Vec2 p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace Water::Items
