#pragma once
#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Dorvel {

// Formatting and small object helpers used by the screens. Numbers never depend on the machine's locale.
class Extensions {
public:
    // Whole number with "," between groups of three digits ("1,234,567"); floats round half away from zero.
    static std::string Format(int value);
    static std::string Format(long value);
    static std::string Format(long long value);
    static std::string Format(float value);
    static std::string Format(double value);

    // "1d 1h 1m" from 86,400 seconds on, else "1h 2m 5s"; no leading zeros. Negative counts as 0.
    static std::string ToTimer(long long seconds);

    // Whole seconds since 1970-01-01 00:00 of a moment given in ticks (100 ns since 0001-01-01 00:00),
    // read as it is (no time zone applied), rounded half to even.
    static long long UnixSeconds(std::int64_t dateTimeTicks);

    static bool IsNan(Engine::Vec2 v);

    // Sets the layer of the object and of every descendant.
    static void SetLayerRecursively(Engine::GameObject* object, int layer);
    // The same, but an object already on excludeLayer keeps it; its descendants are still visited.
    static void SetLayerRecursively(Engine::GameObject* object, int layer, int excludeLayer);
};

}  // namespace Dorvel
