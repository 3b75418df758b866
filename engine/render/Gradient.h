#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/resources/Json.h"

namespace Engine {

struct GradientColorKey {
    Color color = Color::White();  // alpha of the colour is not used; alpha keys decide it
    float time = 0;                // position along the gradient, 0..1
};

struct GradientAlphaKey {
    float alpha = 1;  // 0..1
    float time = 0;   // 0..1
};

enum class GradientMode {
    Blend,  // colours blend between keys (default)
    Fixed,  // each stretch takes the colour of the key that ends it
};

// Colour along 0..1 made of colour keys and alpha keys, each sorted by time.
// No colour keys reads as white; no alpha keys reads as opaque.
class Gradient {
public:
    Gradient() = default;
    // One colour all along (its alpha included).
    static Gradient Solid(Color color);
    // From a to b (alpha included).
    static Gradient TwoColor(Color a, Color b);

    // Keys are sorted by time (stably, so equal times keep their order); times are clamped to 0..1.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& alphaKeys() const { return alphaKeys_; }
    GradientMode mode() const { return mode_; }
    void SetMode(GradientMode mode) { mode_ = mode; }

    Color Evaluate(float time) const;

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
    GradientMode mode_ = GradientMode::Blend;
};

// JSON: {"colorKeys": [{"color": "#rrggbb", "time": 0}, ...], "alphaKeys": [{"alpha": 1, "time": 0}, ...],
// "mode": "Blend" | "Fixed"}, or a single colour for a solid gradient.
void from_json(const Json& j, Gradient& g);

}  // namespace Engine
