#include "puzzle/drawing/StrokePlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "foundation/host/CameraEx.h"

namespace Water {

std::vector<Engine::Vec2> ResamplePath(const std::vector<Engine::Vec2>& path, float step) {
    std::vector<Engine::Vec2> out;
    if (path.empty()) return out;
    step = std::max(step, 1e-3f);
    out.push_back(path.front());
    for (size_t i = 1; i < path.size(); ++i) {
        Engine::Vec2 a = path[i - 1], b = path[i];
        int pieces = std::max(1, static_cast<int>(std::ceil(Engine::Vec2::Distance(a, b) / step)));
        for (int k = 1; k <= pieces; ++k) out.push_back(Engine::Vec2::Lerp(a, b, static_cast<float>(k) / pieces));
    }
    return out;
}

void StrokePlayer::Play(const std::vector<Engine::Vec2>& worldPath, float step) {
    std::vector<Engine::Vec2> points = ResamplePath(worldPath, step);
    if (points.empty()) return;
    pending_.push_back({Engine::InputEvent::Kind::PointerDown, points.front()});
    for (size_t i = 1; i < points.size(); ++i) pending_.push_back({Engine::InputEvent::Kind::PointerMove, points[i]});
    // One still frame at the end, so the last point is sampled before the release.
    pending_.push_back({Engine::InputEvent::Kind::PointerMove, points.back()});
    pending_.push_back({Engine::InputEvent::Kind::PointerUp, points.back()});
}

Engine::Vec2 WorldToPointer(Engine::Vec2 world) {
    Engine::Camera* camera = Engine::Camera::main();
    return camera ? camera->WorldToScreenPoint(world) : world;
}

Engine::Vec2 AnswerViewPoint(Engine::Vec2 world) {
    // The same operations as the camera's conversions, on the values that view had.
    const Engine::Vec2 viewSize{10, 17.78f};
    const Engine::Rect pixels{0, 0, 540, 960};
    const Dorvel::CameraEx::Fit fit = Dorvel::CameraEx::FitArea(
        {-viewSize.x / 2, -viewSize.y / 2, viewSize.x, viewSize.y}, pixels.size(), {});
    const float hh = fit.orthographicSize, hw = fit.orthographicSize * (pixels.width / pixels.height);
    const Engine::Rect w{fit.position.x - hw, fit.position.y - hh, 2 * hw, 2 * hh};
    const Engine::Vec2 v{(world.x - w.x) / w.width, (world.y - w.y) / w.height};
    const Engine::Vec2 screen{pixels.x + v.x * pixels.width, pixels.y + v.y * pixels.height};
    const Engine::Vec2 back{(screen.x - pixels.x) / pixels.width, (screen.y - pixels.y) / pixels.height};
    return {w.x + back.x * w.width, w.y + back.y * w.height};
}

void InjectReplayPointer(Engine::InputEvent::Kind kind, Engine::Vec2 world) {
    Engine::Input::InjectPointerAtWorld(kind, AnswerViewPoint(world), [world](Engine::Vec2) { return WorldToPointer(world); });
}

void StrokePlayer::Update() {
    if (pending_.empty() || !Engine::Camera::main()) return;
    Pending next = pending_.front();
    pending_.pop_front();
    // Placed on the screen as the event takes effect, and carrying its world point: a camera fitted
    // meanwhile moves the pixel, not the point in the world the drawing receives.
    InjectReplayPointer(next.kind, next.world);
}

}  // namespace Water
