/*
 * Appends each haptic request, stamped with unscaled time, to one list shared by the whole process
 * and built on first use.
 */
#include "engine/platform/Haptics.h"

#include "engine/core/Time.h"

namespace Engine {
namespace {
std::vector<Haptics::Record>& log() {
    static std::vector<Haptics::Record> records;
    return records;
}
}  // namespace

bool Haptics::PerformHapticFeedback(int feedbackKey) {
    log().push_back({Kind::Feedback, feedbackKey, Time::unscaledTime()});
    return true;
}

void Haptics::Vibrate() { log().push_back({Kind::Vibration, 0, Time::unscaledTime()}); }

// The reference names the live list, so later requests and Clear show through it.
const std::vector<Haptics::Record>& Haptics::records() { return log(); }

void Haptics::Clear() { log().clear(); }

}  // namespace Engine
