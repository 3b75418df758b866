/*
 * Supplies the current time in ticks and reads ISO 8601 text into the same unit. NowTicks asks
 * three sources in a fixed order: an installed function, then a set start time plus the engine's
 * unscaled time, then the system clock. The first two are held in function-local statics, which
 * exist from their first use on.
 */
#include "foundation/host/UtcClock.h"

#include <chrono>

#include "engine/config/Settings.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Dorvel {

namespace {
std::function<std::int64_t()>& source() {
    static std::function<std::int64_t()> s;
    return s;
}
std::optional<std::int64_t>& start() {
    static std::optional<std::int64_t> s;
    return s;
}

// Days from 0001-01-01 of a proleptic Gregorian date.
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    // January and February count as the end of the previous year, so a leap day falls last and
    // needs no special case.
    y -= m <= 2;
    std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    std::int64_t yoe = y - era * 400;
    std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01, era 4 gives 584388 and doe is 135080; the sum 719468 becomes day 719162.
    return era * 146097 + doe - 719468 + 719162;  // 1970-01-01 is day 719162
}

bool readDigits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    if (at + count > text.size()) return false;
    out = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}
}  // namespace

std::int64_t UtcClock::NowTicks() {
    if (auto& s = source()) return s();
    // The start time belongs to the moment when unscaledTime is 0, not to the moment StartFrom was
    // called.
    if (start()) return *start() + static_cast<std::int64_t>(Engine::Time::unscaledTime() * kTicksPerSecond);
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

void UtcClock::SetSource(std::function<std::int64_t()> s) { source() = std::move(s); }

void UtcClock::StartFrom(std::optional<std::int64_t> startTicks) { start() = startTicks; }

void UtcClock::StartFromSetting() {
    std::string text = Engine::Settings::Active().Get("clockStartUtc");
    if (text.empty()) return StartFrom(std::nullopt);
    auto ticks = ParseIso8601(text);
    if (!ticks) Engine::Log::Error("The setting clockStartUtc is not an ISO 8601 UTC time; the system clock is used.");
    // After a failed parse this passes nothing, which also clears an earlier start time.
    StartFrom(ticks);
}

std::optional<std::int64_t> UtcClock::ParseIso8601(std::string_view t) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // The size test must come before t[4] and t[7] are read.
    if (!readDigits(t, 0, 4, y) || t.size() < 10 || t[4] != '-' || !readDigits(t, 5, 2, mo) || t[7] != '-' ||
        !readDigits(t, 8, 2, d))
        return std::nullopt;
    std::int64_t fraction = 0;
    if (t.size() > 10) {
        // At least 20 characters are required, so t[19] below exists.
        if (t.size() < 20 || (t[10] != 'T' && t[10] != 't') || !readDigits(t, 11, 2, h) || t[13] != ':' ||
            !readDigits(t, 14, 2, mi) || t[16] != ':' || !readDigits(t, 17, 2, s))
            return std::nullopt;
        std::size_t at = 19;
        if (t[at] == '.') {
            std::int64_t scale = kTicksPerSecond;
            std::size_t digits = 0;
            // ".5" adds 5 * 1,000,000 ticks; digits after the seventh are accepted but add
            // nothing.
            for (++at; at < t.size() && t[at] >= '0' && t[at] <= '9'; ++at, ++digits)
                if (scale > 1) fraction += (t[at] - '0') * (scale /= 10);
            if (digits == 0) return std::nullopt;
        }
        std::string_view zone = t.substr(at);
        if (zone != "Z" && zone != "z" && zone != "+00:00") return std::nullopt;
    }
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    // The month is checked before it indexes kDays.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > kDays[mo - 1] || (mo == 2 && d == 29 && !leap) || h > 23 || mi > 59 ||
        s > 59)
        return std::nullopt;
    return daysFromCivil(y, mo, d) * kTicksPerDay + ((h * 60 + mi) * 60 + s) * kTicksPerSecond + fraction;
}

}  // namespace Dorvel
