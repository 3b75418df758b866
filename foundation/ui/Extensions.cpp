/*
 * Turns numbers and times into screen text and moves whole object trees to another layer. The
 * Format overloads funnel into two helpers: whole numbers go straight to Grouped, real ones to
 * GroupedReal, which rounds first and hands over to Grouped when the result is well inside 64
 * bits. Nothing here keeps state between calls.
 */
#include "foundation/ui/Extensions.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace Dorvel {

namespace {

// A comma goes before each digit whose index has the same remainder by 3 as the digit count:
// 1234567 has 7 digits, so lead is 1 and commas fall at indexes 1 and 4. With 123456 lead is 0,
// and the i > 0 test prevents a leading comma.
std::string Grouped(long long value) {
    // Through unsigned so that the smallest value keeps its digits.
    unsigned long long magnitude = value < 0 ? 0ull - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    int lead = static_cast<int>(digits.size() % 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && static_cast<int>(i % 3) == lead % 3) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

std::string GroupedReal(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    double r = std::round(value);  // half away from zero
    // The limit lies just under 2^63, about 9.223e18, so the cast to long long further down stays
    // in range.
    if (r >= 9.2e18 || r <= -9.2e18) {
        // Beyond 64 bits: the digits of the rounded value, grouped.
        char buf[400];
        // The largest double has 309 digits, so any finite value fits. The sign is left out here
        // because it would shift the grouping.
        std::snprintf(buf, sizeof buf, "%.0f", std::fabs(r));
        std::string digits = buf, out;
        int lead = static_cast<int>(digits.size() % 3);
        for (size_t i = 0; i < digits.size(); ++i) {
            if (i > 0 && static_cast<int>(i % 3) == lead % 3) out += ',';
            out += digits[i];
        }
        return r < 0 ? "-" + out : out;
    }
    long long whole = static_cast<long long>(r);
    return whole == 0 ? "0" : Grouped(whole);
}

void SetLayer(Engine::GameObject* object, int layer, bool exclude, int excludeLayer) {
    if (!object) return;
    if (!exclude || object->layer() != excludeLayer) object->SetLayer(layer);
    Engine::Transform* t = object->transform();
    for (int i = 0; i < t->childCount(); ++i) SetLayer(t->GetChild(i)->gameObject(), layer, exclude, excludeLayer);
}

}  // namespace

std::string Extensions::Format(int value) { return Grouped(value); }
std::string Extensions::Format(long value) { return Grouped(value); }
std::string Extensions::Format(long long value) { return Grouped(value); }
std::string Extensions::Format(float value) { return GroupedReal(value); }
std::string Extensions::Format(double value) { return GroupedReal(value); }

std::string Extensions::ToTimer(long long seconds) {
    if (seconds < 0) seconds = 0;
    long long days = seconds / 86400;
    long long hours = seconds / 3600 % 24;
    long long minutes = seconds / 60 % 60;
    long long secs = seconds % 60;
    if (seconds >= 86400) return std::to_string(days) + "d " + std::to_string(hours) + "h " + std::to_string(minutes) + "m";
    return std::to_string(hours) + "h " + std::to_string(minutes) + "m " + std::to_string(secs) + "s";
}

long long Extensions::UnixSeconds(std::int64_t dateTimeTicks) {
    constexpr std::int64_t kEpochTicks = 621355968000000000LL;  // 1970-01-01 in ticks since 0001-01-01
    constexpr std::int64_t kTicksPerSecond = 10000000LL;
    std::int64_t ticks = dateTimeTicks - kEpochTicks;
    std::int64_t whole = ticks / kTicksPerSecond;
    std::int64_t rest = ticks % kTicksPerSecond;
    // Division truncates toward zero, so a moment before 1970 is moved to the second below it with
    // a positive rest. Half a second before the epoch becomes whole -1 and rest 5000000, a tie
    // that the odd whole then rounds up to 0.
    if (rest < 0) {
        rest += kTicksPerSecond;
        --whole;
    }
    if (rest * 2 > kTicksPerSecond || (rest * 2 == kTicksPerSecond && (whole % 2 != 0))) ++whole;
    return whole;
}

bool Extensions::IsNan(Engine::Vec2 v) { return std::isnan(v.x) || std::isnan(v.y); }

void Extensions::SetLayerRecursively(Engine::GameObject* object, int layer) { SetLayer(object, layer, false, 0); }

void Extensions::SetLayerRecursively(Engine::GameObject* object, int layer, int excludeLayer) {
    SetLayer(object, layer, true, excludeLayer);
}

}  // namespace Dorvel
