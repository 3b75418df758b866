#pragma once
#include <cstdint>
#include <functional>

namespace Dorvel {

// Date-times as 100 ns ticks since 0001-01-01 00:00:00 UTC, the unit of every stored time value.
class UtcClock {
public:
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 864'000'000'000;
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00:00 UTC
    static constexpr std::int64_t kMinTicks = 0;                             // the earliest date-time

    static std::int64_t NowTicks();
    // Replaces the system clock (tests); an empty function restores it.
    static void SetSource(std::function<std::int64_t()> source);
    static std::int64_t FromUnixSeconds(std::int64_t seconds) { return kUnixEpochTicks + seconds * kTicksPerSecond; }
};

}  // namespace Dorvel
