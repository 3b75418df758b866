#include "foundation/host/UtcClock.h"

#include <chrono>

namespace Dorvel {

namespace {
std::function<std::int64_t()>& source() {
    static std::function<std::int64_t()> s;
    return s;
}
}  // namespace

std::int64_t UtcClock::NowTicks() {
    if (auto& s = source()) return s();
    auto since = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

void UtcClock::SetSource(std::function<std::int64_t()> s) { source() = std::move(s); }

}  // namespace Dorvel
