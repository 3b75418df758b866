#pragma once
#include <vector>

#include "engine/resources/Json.h"

namespace Engine {

// A curve given as keys, evaluated by cubic Hermite interpolation between neighbouring keys.
// Outside the keys the curve holds its first or last value.
class AnimationCurve {
public:
    struct Key {
        float time = 0;        // position on the curve, usually 0..1
        float value = 0;
        float inTangent = 0;   // slope arriving at the key
        float outTangent = 0;  // slope leaving the key
    };

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Key> keys);
    // Keys with slopes picked so that the curve runs smoothly through every value.
    static AnimationCurve Smooth(std::vector<std::pair<float, float>> points);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    const std::vector<Key>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }

private:
    std::vector<Key> keys_;  // sorted by time
};

// JSON: [[time, value], ...] (smooth slopes) or [{"time", "value", "in", "out"}, ...].
void from_json(const Json& j, AnimationCurve& curve);

}  // namespace Engine
