#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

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
    // The game's clock starts at this time and runs with the engine's unscaled clock (fixed frames when
    // headless); nothing restores the system clock. Dated features can so be tried on any day.
    static void StartFrom(std::optional<std::int64_t> startTicks);
    // StartFrom the setting "clockStartUtc" (empty: the system clock).
    static void StartFromSetting();

    // "YYYY-MM-DDTHH:MM:SS[.fraction]" followed by "Z" or "+00:00", or a bare "YYYY-MM-DD" (midnight);
    // nothing for any other text or a date outside the years 1 to 9999.
    static std::optional<std::int64_t> ParseIso8601(std::string_view text);
    static std::int64_t FromUnixSeconds(std::int64_t seconds) { return kUnixEpochTicks + seconds * kTicksPerSecond; }
};

}  // namespace Dorvel
