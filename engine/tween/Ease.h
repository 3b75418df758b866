#pragma once
#include <optional>
#include <string_view>

namespace Engine {

// The standard easing functions. Each maps progress 0..1 to an eased 0..1 (Back and Elastic overshoot).
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

struct EaseOptions {
    float overshoot = 1.70158f;  // Back: how far it overshoots; Elastic: amplitude (>= 1)
    float period = 0;            // Elastic: oscillation period in progress units; 0 picks 0.3 (0.45 for InOut)
};

namespace Eases {
// Eased value at progress t (clamped to 0..1). Every ease gives exactly 0 at 0 and 1 at 1.
float Evaluate(Ease ease, float t, EaseOptions options = {});
// "OutBack", "outBack", "out_back" and "linear" all name an ease; nullopt for an unknown name.
std::optional<Ease> FromName(std::string_view name);
const char* Name(Ease ease);
}  // namespace Eases

}  // namespace Engine
