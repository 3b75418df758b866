/*
 * Draws a fan of rays and turns it through the object's transform. Update changes scale and
 * rotation; Draw rebuilds the mesh from the rectangle each time, moves it through that transform
 * and hands it to the renderer. OnEnable sets up the growth that Update carries out.
 */
#include "foundation/ui/SpinningLight.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace Dorvel {

using Engine::Vec2;
using Engine::Vertex;

// Vertex 0 is the shared centre, and ray i uses vertices 2i + 1 and 2i + 2. With 30 segments, ray
// 3 points at 2 * pi * 3 / 30, about 0.63 radians, and its vertices 7 and 8 lie half of
// lightFactor to each side. Sine goes to x and cosine to y, so ray 0 points up and the angle grows
// clockwise.
void SpinningLight::BuildMesh(std::vector<Vertex>& vertices, std::vector<int>& indices, Engine::Color color) const {
    vertices.clear();
    indices.clear();
    Engine::Rect r = rectTransform() ? rectTransform()->rect() : Engine::Rect{};
    Vec2 half{r.width / 2, r.height / 2};
    vertices.push_back({{0, 0}, color, {0, 1}});
    for (int i = 0; i < segmentCount; ++i) {
        float a = 2 * Engine::kPi * static_cast<float>(i) / static_cast<float>(segmentCount);
        indices.insert(indices.end(), {0, 2 * i + 1, 2 * i + 2});
        for (float theta : {a - lightFactor / 2, a + lightFactor / 2})
            vertices.push_back({{std::sin(theta) * half.x, std::cos(theta) * half.y}, color, {1, 0}});
    }
}

void SpinningLight::OnEnable() {
    introElapsed_ = 0;
    growing_ = intro;
    // Shrunk at once, or the rays could show at full size before the first Update.
    if (growing_) transform()->SetLocalScale({0, 0});
}

void SpinningLight::Update() {
    float dt = updateType == UpdateType::UnscaledTime ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime();
    if (growing_) {
        // With introDuration 0 this is false from the start, so nothing divides by zero and the
        // scale goes straight to 1.
        if (introElapsed_ < introDuration) {
            float s = introElapsed_ / introDuration;
            transform()->SetLocalScale({s, s});
            introElapsed_ += dt;
        } else {
            transform()->SetLocalScale({1, 1});
            growing_ = false;
        }
    }
    transform()->SetLocalRotation(transform()->localRotation() + dt * velocity);
}

void SpinningLight::Draw(Engine::UI::UiDrawContext& ctx) {
    if (segmentCount <= 0 || lightFactor == 0) return;  // zero-width rays: nothing to see
    Engine::Color tint = drawColor();
    tint.a *= ctx.alpha;
    BuildMesh(vertices_, indices_, tint);
    const Engine::Transform* t = transform();
    // Changes the points in place, which works because BuildMesh refills them on each Draw.
    for (Vertex& v : vertices_) v.position = t->TransformPoint(v.position);
    ctx.render.DrawGeometry(nullptr, vertices_, indices_);
}

void SpinningLight::Describe(Engine::TypeBuilder& t) {
    Engine::UI::Graphic::Describe(t);
    t.Custom<SpinningLight>("updateType", [](SpinningLight& c, const Engine::Json& j, Engine::FieldContext& ctx) {
         if (j == 0 || j == "Normal") c.updateType = UpdateType::Normal;
         else if (j == 1 || j == "UnscaledTime") c.updateType = UpdateType::UnscaledTime;
         else Engine::Log::Error("In " + ctx.source + ", updateType must be Normal or UnscaledTime.");
     })
        .Field("segmentCount", &SpinningLight::segmentCount)
        .Field("lightFactor", &SpinningLight::lightFactor)
        .Field("velocity", &SpinningLight::velocity)
        .Field("intro", &SpinningLight::intro)
        .Field("introDuration", &SpinningLight::introDuration);
}

}  // namespace Dorvel
