#pragma once

namespace Qel {

// Haptic pulses for the host, at most one per 0.05 s of unscaled time. Every pulse is the same
// platform feedback; the power only decides whether one happens.
class HapticManager {
public:
    static constexpr double kMinInterval = 0.05;  // seconds between two pulses

    HapticManager();
    // One pulse now (unscaled time); false when dropped or when the platform performed none.
    bool Execute(float power);
    bool Execute(float power, double now);

    int hapticFeedbackKey() const { return hapticFeedbackKey_; }
    double lastTaptic() const { return lastTaptic_; }

private:
    int hapticFeedbackKey_;
    double lastTaptic_ = 0;  // unscaled seconds of the last pulse
};

}  // namespace Qel
