/*
 * Runs three independent animations on one sprite: a fade, a move along a path and a wobble. The
 * fade and the move each keep an elapsed time, where -1 means not running; the public calls set
 * these and Update advances them.
 */
#include "puzzle/drawing/Pencil.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

namespace Water {

void Pencil::Describe(Engine::TypeBuilder& t) {
    t.Field("sprite", &Pencil::sprite).Field("wobbleDegrees", &Pencil::wobbleDegrees);
}

void Pencil::Awake() {
    if (!sprite) sprite = GetComponent<Engine::SpriteRenderer>();
}

float Pencil::alpha() const { return sprite ? sprite->color.a : 0; }

void Pencil::SetAlpha(float a) {
    fadeTime_ = -1;
    if (sprite) sprite->color = Engine::Color::White().withAlpha(a);
}

void Pencil::FadeTo(float a, float seconds) {
    // Starting from the current alpha lets a new fade take over from a running one without a jump.
    fadeFrom_ = alpha();
    fadeTo_ = a;
    fadeDuration_ = std::max(seconds, 0.0f);
    fadeTime_ = 0;
    if (fadeDuration_ == 0) SetAlpha(a);
}

void Pencil::MoveAlong(std::vector<Engine::Vec2> path, float seconds) {
    path_ = std::move(path);
    // The floor keeps Update from dividing by zero.
    moveDuration_ = std::max(seconds, 1e-3f);
    // An empty path starts no move, so PointAt isn't reached without points.
    moveTime_ = path_.empty() ? -1 : 0;
    if (!path_.empty()) transform()->SetPosition(path_.front());
}

void Pencil::StopTweens() {
    fadeTime_ = -1;
    moveTime_ = -1;
}

// Walks the path by length, not by point index, so uneven spacing doesn't change the pace. For (0,
// 0), (1, 0), (1, 3) and t = 0.5, the target is 2 of 4; the first piece uses 1, and a third of the
// second gives (1, 1).
Engine::Vec2 Pencil::PointAt(float t) const {
    if (path_.size() == 1) return path_.front();
    float total = 0;
    for (size_t i = 1; i < path_.size(); ++i) total += Engine::Vec2::Distance(path_[i - 1], path_[i]);
    float target = t * total;
    for (size_t i = 1; i < path_.size(); ++i) {
        float piece = Engine::Vec2::Distance(path_[i - 1], path_[i]);
        if (target <= piece && piece > 0) return Engine::Vec2::Lerp(path_[i - 1], path_[i], target / piece);
        target -= piece;
    }
    return path_.back();
}

void Pencil::Update() {
    float dt = Engine::Time::deltaTime();
    if (fadeTime_ >= 0) {
        fadeTime_ += dt;
        float k = fadeDuration_ > 0 ? std::min(fadeTime_ / fadeDuration_, 1.0f) : 1.0f;
        if (sprite) sprite->color = Engine::Color::White().withAlpha(Engine::Mathf::Lerp(fadeFrom_, fadeTo_, k));
        if (k >= 1) fadeTime_ = -1;
    }
    if (moveTime_ >= 0) {
        moveTime_ += dt;
        float k = std::min(moveTime_ / moveDuration_, 1.0f);
        // k = 0.25 gives 0.125 and k = 0.75 gives 0.875.
        float eased = k < 0.5f ? 2 * k * k : 1 - std::pow(-2 * k + 2, 2.0f) / 2;
        transform()->SetPosition(PointAt(eased));
        if (k >= 1) moveTime_ = -1;
    }
    wobblePhase_ += dt * speed * 6.0f;
    // Speed above 1 quickens the wobble without widening it.
    transform()->SetLocalRotation(std::sin(wobblePhase_) * wobbleDegrees * std::min(speed, 1.0f));
}

}  // namespace Water
