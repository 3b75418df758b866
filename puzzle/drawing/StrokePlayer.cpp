#include "puzzle/drawing/StrokePlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"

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

void StrokePlayer::Update() {
    if (pending_.empty()) return;
    Engine::Camera* camera = Engine::Camera::main();
    if (!camera) return;
    Pending next = pending_.front();
    pending_.pop_front();
    Engine::Vec2 screen = camera->WorldToScreenPoint(next.world);
    switch (next.kind) {
        case Engine::InputEvent::Kind::PointerDown: Engine::Input::InjectPointerDown(screen); break;
        case Engine::InputEvent::Kind::PointerUp: Engine::Input::InjectPointerUp(screen); break;
        default: Engine::Input::InjectPointerMove(screen); break;
    }
}

}  // namespace Water
