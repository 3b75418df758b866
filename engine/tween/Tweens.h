#pragma once
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweeners.h"

namespace Engine {

class Object;
class SpriteRenderer;
class Transform;
namespace UI {
class CanvasGroup;
class Graphic;
class RectTransform;
}  // namespace UI

// Makers of the common tweens. Each starts at once (after its delay) from the value found when it
// starts, and holds a weak handle on its object: when the object is destroyed the tween stops
// without touching it. Durations in seconds; positions in world units (screen pixels for interface
// objects); rotations in degrees.
namespace Tweens {

Tween Move(Transform* t, Vec2 to, float seconds);
Tween LocalMove(Transform* t, Vec2 to, float seconds);
Tween AnchoredMove(UI::RectTransform* r, Vec2 to, float seconds);
Tween Scale(Transform* t, Vec2 to, float seconds);
Tween Scale(Transform* t, float to, float seconds);
Tween Rotate(Transform* t, float degrees, float seconds);       // world rotation, not wrapped: 360 is a full turn
Tween LocalRotate(Transform* t, float degrees, float seconds);
Tween Path(Transform* t, std::vector<Vec2> points, float seconds, PathType type = PathType::CatmullRom);

// Knocks that settle back on the start value (vibrato: swings per second; elasticity 0..1).
Tween PunchPosition(Transform* t, Vec2 punch, float seconds, int vibrato = 10, float elasticity = 1);
Tween PunchScale(Transform* t, Vec2 punch, float seconds, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Transform* t, float degrees, float seconds, int vibrato = 10, float elasticity = 1);
Tween ShakePosition(Transform* t, float seconds, Vec2 strength, int vibrato = 10, float randomness = 90, bool fadeOut = true);
Tween ShakeScale(Transform* t, float seconds, Vec2 strength, int vibrato = 10, float randomness = 90, bool fadeOut = true);

Tween Fade(UI::Graphic* g, float alpha, float seconds);      // images and texts
Tween Fade(UI::CanvasGroup* g, float alpha, float seconds);
Tween Fade(SpriteRenderer* s, float alpha, float seconds);
Tween ColorTo(UI::Graphic* g, Color to, float seconds);
Tween ColorTo(SpriteRenderer* s, Color to, float seconds);

// A number from one value to another, handed to the callback on every update.
Tween Value(float from, float to, float seconds, std::function<void(float)> onValue);
Tween Value(Vec2 from, Vec2 to, float seconds, std::function<void(Vec2)> onValue);
Tween Value(Color from, Color to, float seconds, std::function<void(Color)> onValue);
// Any value read and written through functions; `owner` (may be null) guards the tween.
Tween To(const Object* owner, std::function<float()> get, std::function<void(float)> set, float to, float seconds);
Tween To(const Object* owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float seconds);
// An empty tween: a timer, or a spacer for sequences.
Tween Delay(float seconds, std::function<void()> onComplete = {});

// Queries and bulk stops. A target is a game object or one of its components (compared by object).
bool IsTweening(const Object* target);
int Kill(const Object* target, bool complete = false);
int Complete(const Object* target);
int KillById(const std::string& id, bool complete = false);
void KillAll();

}  // namespace Tweens
}  // namespace Engine
