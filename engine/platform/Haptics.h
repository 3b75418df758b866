#pragma once
#include <vector>

namespace Engine {

// Device haptics. A desktop has no motor: every pulse and vibration is recorded with its time and
// otherwise does nothing, so tests can read what the game asked for.
class Haptics {
public:
    // Android's HapticFeedbackConstants.VIRTUAL_KEY, the feedback the game's pulses use.
    static constexpr int kVirtualKey = 1;

    enum class Kind { Feedback, Vibration };
    struct Record {
        Kind kind = Kind::Feedback;
        int feedbackKey = 0;  // Feedback: the feedback constant
        double time = 0;      // unscaled seconds since start
    };

    // The platform's haptic feedback; true when it was performed (here: recorded).
    static bool PerformHapticFeedback(int feedbackKey = kVirtualKey);
    static void Vibrate();
    static const std::vector<Record>& records();
    static void Clear();
};

}  // namespace Engine
