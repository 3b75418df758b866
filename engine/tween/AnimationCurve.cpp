/*
 * Builds curves from keys, by hand, from points or from JSON, and evaluates them. The constructor
 * sorts the keys by time, and Evaluate's binary search depends on that order. Smooth and Linear
 * work out the slopes and then go through the same constructor, as does the JSON reader.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>

namespace Engine {

AnimationCurve::AnimationCurve(std::vector<Key> keys) : keys_(std::move(keys)) {
    // The stable sort keeps keys at the same time in the order given, which decides the value on
    // either side of a jump.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Smooth(std::vector<std::pair<float, float>> points) {
    std::stable_sort(points.begin(), points.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<Key> keys;
    const size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
        float slope = 0;
        if (n > 1) {
            // The slope runs from the previous point to the next, and at the ends to the one
            // neighbour. Points (0,0), (0.5,1), (1,0) get slopes 2, 0 and -2.
            size_t a = i == 0 ? 0 : i - 1, b = i + 1 < n ? i + 1 : n - 1;
            float dt = points[b].first - points[a].first;
            slope = dt > 1e-9f ? (points[b].second - points[a].second) / dt : 0;
        }
        keys.push_back({points[i].first, points[i].second, slope, slope});
    }
    return AnimationCurve(std::move(keys));
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The checks above leave a time strictly between the first and last key, so the key found has
    // one before it.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *it;
    const Key& a = *(it - 1);
    float dt = b.time - a.time;
    if (dt <= 1e-9f) return b.value;
    // The slopes are per unit of time, so they are scaled by dt to fit s. Between (0,0) with slope
    // 2 and (0.5,1) with slope 0, time 0.25 gives s = 0.5 and 0.125 * 0.5 * 2 + 0.5 * 1 = 0.625.
    float s = (time - a.time) / dt, s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

void from_json(const Json& j, AnimationCurve& curve) {
    if (!j.is_array()) throw Json::type_error::create(302, "a curve needs a list of keys", &j);
    // An empty list counts as pairs and gives an empty curve, which evaluates to 0. A list mixing
    // pairs and objects takes the object path and throws at the first pair.
    bool allPairs = std::all_of(j.begin(), j.end(), [](const Json& k) { return k.is_array(); });
    if (allPairs) {
        std::vector<std::pair<float, float>> points;
        for (const auto& k : j) {
            if (k.size() < 2) throw Json::type_error::create(302, "a curve key needs [time, value]", &k);
            points.emplace_back(k[0].get<float>(), k[1].get<float>());
        }
        curve = AnimationCurve::Smooth(std::move(points));
        return;
    }
    std::vector<AnimationCurve::Key> keys;
    for (const auto& k : j) {
        if (!k.is_object()) throw Json::type_error::create(302, "a curve key needs {time, value}", &k);
        keys.push_back({k.value("time", 0.0f), k.value("value", 0.0f), k.value("in", 0.0f), k.value("out", 0.0f)});
    }
    curve = AnimationCurve(std::move(keys));
}

}  // namespace Engine
