#pragma once
#include <cstdint>
#include <functional>

#include "rewards/challenges/ChallengeStore.h"

namespace Water::Rewards {

// Opens the challenge popups over the current screens: the mode intro ("TutorialChallenges") and the
// Zed'u Zizor part popup ("ZeduZizorPart2Unlocked"). The action the opener passes runs when the
// player skips the popup; the popup takes it when it wakes.
class ChallengeIntros {
public:
    static constexpr const char* kHubScene = "Challenges";
    static constexpr const char* kTutorialScene = "TutorialChallenges";
    static constexpr const char* kPartScene = "ZeduZizorPart2Unlocked";

    // False (and nothing loads) when the popup scene is missing or one is open or opening already.
    static bool ShowTutorialChallenges(ChallengeStore::ChallengeType type, std::function<void()> onSkip);
    static bool ShowTutorialZeduZizorParts(std::int64_t levelStart, std::int64_t levelEnd, std::function<void()> onSkip);
    // Lets the challenge store open the popups.
    static void Install();
    // The skip action of the popup being opened (empty once taken).
    static std::function<void()> TakePendingSkip();

private:
    static bool Open(const char* scene, std::function<void()> onSkip);
    static inline std::function<void()> pendingSkip_;
};

}  // namespace Water::Rewards
