#pragma once
#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"

namespace Water {

// Draws strokes like a player would: injects pointer events (down, moves, up) one per frame through
// engine/input, along a world path converted to screen pixels by the main camera as each takes effect. For replays,
// tools and tests; the drawing controller sees nothing but ordinary pointer input.
class StrokePlayer : public Engine::Component {
public:
    static constexpr float kDefaultStep = 0.08f;  // world units between injected moves

    const char* typeName() const override { return "StrokePlayer"; }

    // Queues one stroke: press at the first point, move along the path every `step` world units,
    // release at the last point. Several strokes queue one after another.
    void Play(const std::vector<Engine::Vec2>& worldPath, float step = kDefaultStep);
    // No injected event is waiting (the last one still takes effect on the next frame).
    bool idle() const { return pending_.empty(); }

    void Update() override;

private:
    struct Pending {
        Engine::InputEvent::Kind kind;
        Engine::Vec2 world;
    };
    std::deque<Pending> pending_;
};

// The screen pixel of a world point in the main camera's current view (the point itself without one).
Engine::Vec2 WorldToPointer(Engine::Vec2 world);
// The world point a player's pointer gives for `world` on the view the shipped answers were measured
// on (the plain portrait fit of 10 by 17.78 units on 540 x 960 pixels): a replayed stroke lands
// there, to the last bit, whatever the level camera shows at the time.
Engine::Vec2 AnswerViewPoint(Engine::Vec2 world);
// Injects one replayed pointer event at a world point (see Input::InjectPointerAtWorld).
void InjectReplayPointer(Engine::InputEvent::Kind kind, Engine::Vec2 world);

// Resamples a path so that consecutive points are at most `step` apart (the ends kept).
std::vector<Engine::Vec2> ResamplePath(const std::vector<Engine::Vec2>& path, float step);

}  // namespace Water
