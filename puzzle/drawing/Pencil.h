#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine {
class SpriteRenderer;
}

namespace Water {

// The pencil picture that follows the pointer: fades, a path it can be moved along (the tutorial),
// and a wobble whose speed the drawing controller drives.
class Pencil : public Engine::Component {
public:
    Engine::SpriteRenderer* sprite = nullptr;  // the pencil picture (this object's when unset)
    float wobbleDegrees = 5;                   // wobble amplitude at speed 1, degrees
    float speed = 0;                           // wobble speed; 0 stops it (set each frame)

    const char* typeName() const override { return "Pencil"; }
    static void Describe(Engine::TypeBuilder& t);

    float alpha() const;
    // Sets colour white at this alpha now, stopping a running fade.
    void SetAlpha(float alpha);
    void FadeTo(float alpha, float seconds);
    // Moves through the points in `seconds` (straight pieces, ease in-out quadratic over the whole path).
    void MoveAlong(std::vector<Engine::Vec2> path, float seconds);
    bool isFading() const { return fadeTime_ >= 0; }
    bool isMoving() const { return moveTime_ >= 0; }
    // Stops the fade and the move where they are.
    void StopTweens();

    void Awake() override;
    void Update() override;

private:
    Engine::Vec2 PointAt(float t) const;
    float fadeFrom_ = 0, fadeTo_ = 0, fadeDuration_ = 0, fadeTime_ = -1;
    std::vector<Engine::Vec2> path_;
    float moveDuration_ = 0, moveTime_ = -1;
    float wobblePhase_ = 0;
};

}  // namespace Water
