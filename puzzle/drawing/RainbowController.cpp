/*
 * Scrolls a line's colours by shifting its gradient keys with time and wrapping them round from 1
 * to 0. Update does nothing until isInitialized is set; from then on the controller's own key list
 * is the source, and the renderer's colour keys are overwritten at each step.
 */
#include "puzzle/drawing/RainbowController.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"

namespace Water {

void RainbowController::Describe(Engine::TypeBuilder& t) {
    t.Field("lineRenderer", &RainbowController::lineRenderer);
}

void RainbowController::Awake() {
    if (!lineRenderer) lineRenderer = GetComponent<Engine::LineRenderer>();
}

void RainbowController::CopyFromOther(const RainbowController& other) {
    // A source that has no keys yet leaves this list as it was.
    if (other.keys_) keys_ = *other.keys_;
}

bool RainbowController::Advance(std::vector<Engine::GradientColorKey>& keys, float dt) {
    // The two ends are the borders of the previous step; with nothing between them there is no colour
    // to move (and no key to blend the border from).
    if (keys.size() < 3) return false;
    keys.erase(keys.begin());
    keys.pop_back();

    size_t first = 0, last = keys.size() - 1;
    float lowest = 1, highest = 0;
    for (size_t i = 0; i < keys.size(); ++i) {
        float time = keys[i].time + dt;
        // A key at 0.9 moved by 0.3 lands at 0.2. One subtraction is enough for steps of up to a
        // full turn.
        if (time > 1) time -= 1;
        keys[i].time = time;
        if (time < lowest) {
            lowest = time;
            first = i;
        } else if (time > highest) {
            highest = time;
            last = i;
        }
    }
    const Engine::GradientColorKey& a = keys[last];
    const Engine::GradientColorKey& b = keys[first];
    // Measures the gap across the wrap: a.time 0.8 and b.time 0.1 give span 0.3 and t = 2/3, so
    // the border lies two thirds of the way to b's colour.
    float span = b.time - a.time + 1;
    float t = span > 1e-6f ? std::clamp((1 - a.time) / span, 0.0f, 1.0f) : 0.0f;
    Engine::Color border{a.color.r + (b.color.r - a.color.r) * t, a.color.g + (b.color.g - a.color.g) * t,
                         a.color.b + (b.color.b - a.color.b) * t, a.color.a + (b.color.a - a.color.a) * t};
    // The same colour at both ends hides the seam and restores the key count.
    keys.insert(keys.begin(), Engine::GradientColorKey{border, 0});
    keys.push_back(Engine::GradientColorKey{border, 1});
    return true;
}

void RainbowController::Update() {
    if (!isInitialized || !lineRenderer) return;
    Engine::Gradient g = lineRenderer->colorGradient();
    if (!keys_) keys_ = g.colorKeys();
    // Key times move by the raw delta time, so the pattern makes one turn per second.
    if (!Advance(*keys_, Engine::Time::deltaTime())) return;
    g.SetKeys(*keys_, g.alphaKeys());
    lineRenderer->SetColorGradient(g);
}

}  // namespace Water
