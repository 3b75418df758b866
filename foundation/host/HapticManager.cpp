#include "foundation/host/HapticManager.h"

#include "engine/core/Time.h"
#include "engine/platform/Haptics.h"

namespace Qel {

HapticManager::HapticManager() : hapticFeedbackKey_(Engine::Haptics::kVirtualKey) {}

bool HapticManager::Execute(float power) { return Execute(power, Engine::Time::unscaledTime()); }

bool HapticManager::Execute(float power, double now) {
    if (power <= 0) return false;
    // The tolerance keeps a pulse exactly 0.05 s later from being lost to rounding.
    if (now - lastTaptic_ < kMinInterval - 1e-9) return false;
    lastTaptic_ = now;
    return Engine::Haptics::PerformHapticFeedback(hapticFeedbackKey_);
}

}  // namespace Qel
