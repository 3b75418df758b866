/*
 * Converts points between screen, viewport and world space for a camera, and keeps the shared list
 * of enabled cameras. Conversions meet in 0..1 viewport space: pixelRect() ties it to target
 * pixels and worldRect() to world units, both worked out afresh on each call. Enabling a camera
 * puts it in the list, and disabling or destroying it takes it out. Drawing itself is handed to
 * the running RenderSystem.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace Engine {
namespace {
std::vector<Camera*>& registry() {
    static std::vector<Camera*> list;
    return list;
}
}  // namespace

Camera::Camera() = default;
// The list holds plain pointers, so a camera destroyed while still listed must leave it here or a
// dangling pointer would stay behind.
Camera::~Camera() { Unlist(); }

int Camera::targetWidth() const { return targetTexture ? targetTexture->width() : Screen::width(); }
int Camera::targetHeight() const { return targetTexture ? targetTexture->height() : Screen::height(); }

Rect Camera::pixelRect() const {
    float w = static_cast<float>(targetWidth()), h = static_cast<float>(targetHeight());
    float x0 = Mathf::Clamp01(rect.x), y0 = Mathf::Clamp01(rect.y);
    // Both edges are clamped rather than the size, so a rect hanging over the target is cut. With
    // x = -0.25 and width = 0.5 on 800 pixels, the result runs from 0 to 200.
    float x1 = Mathf::Clamp01(rect.x + rect.width), y1 = Mathf::Clamp01(rect.y + rect.height);
    return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

Rect Camera::worldRect() const {
    // The height is fixed by orthographicSize and the width follows the aspect: size 5 on a
    // 1600x800 viewport has aspect 2 and shows 20 by 10 units.
    float hh = orthographicSize, hw = orthographicSize * aspect();
    Vec2 c = transform()->position();
    return {c.x - hw, c.y - hh, 2 * hw, 2 * hh};
}

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vec2 Camera::ScreenToViewportPoint(Vec2 screen) const {
    Rect r = pixelRect();
    // An empty viewport would divide by zero; (0, 0) makes ScreenToWorldPoint give the lower-left
    // corner of worldRect().
    if (r.width <= 0 || r.height <= 0) return {};
    return {(screen.x - r.x) / r.width, (screen.y - r.y) / r.height};
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    Vec2 v = WorldToViewportPoint(world);
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height};
}

Vec2 Camera::ViewportToWorldPoint(Vec2 viewport) const {
    Rect w = worldRect();
    return {w.x + viewport.x * w.width, w.y + viewport.y * w.height};
}

Vec2 Camera::WorldToViewportPoint(Vec2 world) const {
    Rect w = worldRect();
    if (w.width <= 0 || w.height <= 0) return {};
    return {(world.x - w.x) / w.width, (world.y - w.y) / w.height};
}

bool Camera::Render() {
    auto* rt = Runtime::Current();
    auto* rs = rt ? rt->system<RenderSystem>() : nullptr;
    if (!rs) return false;
    rs->RenderCamera(*this);
    return true;
}

Camera* Camera::main() {
    for (Camera* c : registry())
        if (c->isActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
    return nullptr;
}

// This is the live list, not a copy: enabling or disabling a camera while looping over it
// invalidates the iterators.
const std::vector<Camera*>& Camera::allCameras() { return registry(); }

void Camera::OnEnable() {
    if (listed_) return;
    auto& r = registry();
    // Inserting by creation order, not enabling order, puts a re-enabled camera back in its old
    // place, so main() prefers the oldest of several tagged cameras.
    auto it = std::upper_bound(r.begin(), r.end(), this, [](const Camera* a, const Camera* b) { return a->creationOrder() < b->creationOrder(); });
    r.insert(it, this);
    listed_ = true;
}

void Camera::OnDisable() { Unlist(); }

void Camera::Unlist() {
    if (!listed_) return;
    auto& r = registry();
    // Erasing this way keeps the others in order, which the binary search in OnEnable relies on.
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
    listed_ = false;
}

void Camera::Describe(TypeBuilder& t) {
    t.Field("orthographicSize", &Camera::orthographicSize)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("rect", &Camera::rect)
        .Field("depth", &Camera::depth)
        .Custom<Camera>("clearFlags",
                        [](Camera& c, const Json& j, FieldContext&) {
                            std::string s = j.get<std::string>();
                            if (s == "SolidColor") c.clearFlags = CameraClearFlags::SolidColor;
                            else if (s == "Nothing") c.clearFlags = CameraClearFlags::Nothing;
                            else throw std::invalid_argument("clearFlags is SolidColor or Nothing, not " + s);
                        })
        .Custom<Camera>("cullingMask", [](Camera& c, const Json& j, FieldContext&) {
            // A number, or a list of layer names.
            if (j.is_number()) {
                c.cullingMask = j.get<std::uint32_t>();
                return;
            }
            // The names replace the mask instead of adding to it, so an empty list gives 0, no
            // layers.
            std::uint32_t mask = 0;
            for (const auto& name : j) mask |= Layers::Bit(Layers::Add(name.get<std::string>()));
            c.cullingMask = mask;
        });
}

}  // namespace Engine
