/*
 * Evaluates a colour gradient by sampling colour keys and alpha keys separately and joining the
 * results. SetKeys clamps and sorts both lists, and the sampling depends on that order. The
 * factories and the JSON reader store their keys through SetKeys too.
 */
#include "engine/render/Gradient.h"

#include <algorithm>

namespace Engine {
namespace {

// Shared by both key kinds: value at t from keys sorted by time.
template <class Key, class Value, class Get>
Value sample(const std::vector<Key>& keys, float t, GradientMode mode, Get get, Value none) {
    if (keys.empty()) return none;
    if (t <= keys.front().time) return get(keys.front());
    if (t >= keys.back().time) return get(keys.back());
    for (size_t i = 1; i < keys.size(); ++i) {
        const Key& b = keys[i];
        if (t > b.time) continue;
        const Key& a = keys[i - 1];
        // Here t lies above a.time and at most at b.time. Two keys at the same time make a hard
        // step: t exactly there takes the first key, and anything later starts from the second.
        // The tiny-gap test avoids dividing by almost nothing.
        if (mode == GradientMode::Fixed || b.time - a.time < 1e-6f) return get(b);
        float f = (t - a.time) / (b.time - a.time);
        return Value::Lerp(get(a), get(b), f);
    }
    return get(keys.back());
}

// Wraps a plain float so that alpha can use the same sampling template, which calls Value::Lerp.
struct Scalar {
    float v;
    static Scalar Lerp(Scalar a, Scalar b, float t) { return {a.v + (b.v - a.v) * t}; }
};

}  // namespace

Gradient Gradient::Solid(Color c) {
    Gradient g;
    g.SetKeys({{c, 0}, {c, 1}}, {{c.a, 0}, {c.a, 1}});
    return g;
}

Gradient Gradient::TwoColor(Color a, Color b) {
    Gradient g;
    g.SetKeys({{a, 0}, {b, 1}}, {{a.a, 0}, {b.a, 1}});
    return g;
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    // Clamping comes before sorting, so keys given at 1.5 and then 1.2 both become 1 and keep that
    // order; the later one decides the colour at the end.
    for (auto& k : colorKeys) k.time = Mathf::Clamp01(k.time);
    for (auto& k : alphaKeys) k.time = Mathf::Clamp01(k.time);
    std::stable_sort(colorKeys.begin(), colorKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
}

Color Gradient::Evaluate(float time) const {
    // NaN and both infinities read as the start, so even +infinity gives the first key.
    float t = std::isfinite(time) ? Mathf::Clamp01(time) : 0.0f;
    Color c = sample(colorKeys_, t, mode_, [](const GradientColorKey& k) { return k.color; }, Color::White());
    Scalar a = sample(alphaKeys_, t, mode_, [](const GradientAlphaKey& k) { return Scalar{k.alpha}; }, Scalar{1});
    return {c.r, c.g, c.b, Mathf::Clamp01(a.v)};
}

void from_json(const Json& j, Gradient& g) {
    if (j.is_string() || j.is_array()) {
        g = Gradient::Solid(j.get<Color>());
        return;
    }
    if (!j.is_object()) throw Json::type_error::create(302, "a gradient must be an object or a colour", &j);
    std::vector<GradientColorKey> ck;
    std::vector<GradientAlphaKey> ak;
    if (auto it = j.find("colorKeys"); it != j.end())
        for (const auto& k : *it) ck.push_back({k.at("color").get<Color>(), k.value("time", 0.0f)});
    if (auto it = j.find("alphaKeys"); it != j.end())
        for (const auto& k : *it) ak.push_back({k.value("alpha", 1.0f), k.value("time", 0.0f)});
    g.SetKeys(std::move(ck), std::move(ak));
    // Any text other than "Fixed" is taken as Blend.
    g.SetMode(j.value("mode", std::string("Blend")) == "Fixed" ? GradientMode::Fixed : GradientMode::Blend);
}

}  // namespace Engine
