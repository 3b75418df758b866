/*
 * Turns linear progress into eased progress and converts between eases and their names. Evaluate
 * clamps the progress, settles both ends exactly and then picks a formula; the bounce and elastic
 * families are built from one "out" function each, mirrored for "in" and split in halves for
 * "in-out". FromName and Name share a table that is indexed by the enum's value.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/Math.h"

namespace Engine::Eases {
namespace {

// Four parabolas of equal steepness, each meeting the next at 1, with low points at 0, 0.75,
// 0.9375 and 0.984375. At t = 0.5 the second applies: the shifted t is about -0.045, giving
// 0.015625 + 0.75 = 0.765625.
float outBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float outElastic(float t, float amplitude, float period) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // An amplitude below 1 would put 1 / a outside the range of asin and give NaN.
    float a = std::max(1.0f, amplitude);
    // This shift makes the sine equal -1 / a at t = 0, so the curve starts at 0 whatever the
    // amplitude. With amplitude 1 it is a quarter of the period, 0.075 for 0.3.
    float s = period / (2 * kPi) * std::asin(1 / a);
    return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / period) + 1;
}

// The order must match the Ease enum, since the lookups cast between index and enum value.
constexpr const char* kNames[] = {
    "Linear", "InSine", "OutSine", "InOutSine", "InQuad", "OutQuad", "InOutQuad", "InCubic", "OutCubic",
    "InOutCubic", "InQuart", "OutQuart", "InOutQuart", "InQuint", "OutQuint", "InOutQuint", "InExpo",
    "OutExpo", "InOutExpo", "InCirc", "OutCirc", "InOutCirc", "InBack", "OutBack", "InOutBack", "InElastic",
    "OutElastic", "InOutElastic", "InBounce", "OutBounce", "InOutBounce"};

// Drops separators and case, so "in-out_Sine" becomes "inoutsine". The unsigned char cast is
// needed because tolower is undefined for negative values other than EOF.
std::string normalise(std::string_view s) {
    std::string out;
    for (char c : s)
        if (c != '_' && c != '-' && c != ' ') out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return out;
}

}  // namespace

float Evaluate(Ease ease, float t, EaseOptions o) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The formulas do not all meet the ends exactly: InExpo would give 2^-10, about 0.001, at 0.
    if (t == 0) return 0;
    if (t == 1) return 1;
    const float s = o.overshoot;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1 - std::pow(1 - t, 4.0f);
        case Ease::InOutQuart: return t < 0.5f ? 8 * std::pow(t, 4.0f) : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
        case Ease::InQuint: return std::pow(t, 5.0f);
        case Ease::OutQuint: return 1 - std::pow(1 - t, 5.0f);
        case Ease::InOutQuint: return t < 0.5f ? 16 * std::pow(t, 5.0f) : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
        case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
        // Negative at first, which is the pull back: t = 0.5 with the default overshoot gives
        // about -0.088.
        case Ease::InBack: return t * t * ((s + 1) * t - s);
        case Ease::OutBack: {
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            // Squeezing each half to half height also shrinks its overshoot, so the amount is
            // raised first, from 1.70158 to about 2.595.
            float s2 = s * 1.525f;
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((s2 + 1) * 2 * t - s2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((s2 + 1) * (t * 2 - 2) + s2) + 2) / 2;
        }
        // Here the overshoot option serves as the amplitude. A period of 0 or less is replaced, as
        // outElastic divides by it.
        case Ease::InElastic: return 1 - outElastic(1 - t, s, o.period > 0 ? o.period : 0.3f);
        case Ease::OutElastic: return outElastic(t, s, o.period > 0 ? o.period : 0.3f);
        case Ease::InOutElastic: {
            float p = o.period > 0 ? o.period : 0.45f;
            return t < 0.5f ? (1 - outElastic(1 - 2 * t, s, p)) / 2 : (1 + outElastic(2 * t - 1, s, p)) / 2;
        }
        case Ease::InBounce: return 1 - outBounce(1 - t);
        case Ease::OutBounce: return outBounce(t);
        // At t = 0.25 the first half takes outBounce(0.5) = 0.765625 and gives (1 - 0.765625) / 2,
        // about 0.117.
        case Ease::InOutBounce: return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
    }
    return t;
}

std::optional<Ease> FromName(std::string_view name) {
    std::string n = normalise(name);
    for (size_t i = 0; i < std::size(kNames); ++i)
        if (normalise(kNames[i]) == n) return static_cast<Ease>(i);
    return std::nullopt;
}

const char* Name(Ease ease) {
    auto i = static_cast<size_t>(ease);
    // A value outside the table is called "Linear", in step with Evaluate, which returns plain
    // progress for it.
    return i < std::size(kNames) ? kNames[i] : "Linear";
}

}  // namespace Engine::Eases
