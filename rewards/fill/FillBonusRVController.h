#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine {
class Transform;
namespace UI {
class Graphic;
}
}  // namespace Engine

namespace Water::Rewards {

// A gauge that runs a bar up and down between two marks until it is stopped; the video-boosted form
// of the fill bonus.
class FillBonusRVController : public Engine::Component {
public:
    float Lerp = 0;       // 0..1: where the bar is between empty and `diff`
    int direction = 1;    // +1 up, -1 down
    float diff = 0;       // upper mark - lower mark, fractions of the track; unclamped
    bool isStopped = false;

    Engine::Transform* dottedLineLower = nullptr;
    Engine::Transform* dottedLineUpper = nullptr;
    Engine::Transform* fill = nullptr;
    Engine::UI::Graphic* fillGraphic = nullptr;  // tinted with the equipped water; may be null
    Engine::Vec2 linePositionLower{0, 0};        // local positions of the track's ends
    Engine::Vec2 linePositionUpper{0, 100};
    float maskScaleFull = 1;                     // the bar's vertical scale for the whole track
    float speed = 0.5f;                          // track fractions per second

    void Initialize(float start, float end);
    void Stop() { isStopped = true; }

    static void Describe(Engine::TypeBuilder& t);
    void Update() override;
};

}  // namespace Water::Rewards
