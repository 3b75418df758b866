#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "economy/cosmetics/Cosmetics.h"

namespace Engine {
class Random;
}

namespace Water::Rewards {

// The seven-step daily ladder in the store: "nm_daily_reward_index" is the next step to pay (0 to 6),
// "nm_daily_reward_day" the server day of the last claim. Steps 0, 2, 3 and 5 pay coins, every other
// stored value pays a gift skin from the daily-reward list, or 1000 coins once all are owned.
class DailyRewardLadder {
public:
    static constexpr int kSteps = 7;
    static constexpr int kGiftFallbackCoins = 1000;
    static constexpr const char* kIndexKey = "nm_daily_reward_index";
    static constexpr const char* kDayKey = "nm_daily_reward_day";

    // Coins of a coin step; nothing for a gift step (any value outside 0, 2, 3, 5).
    static std::optional<int> CoinsOfStep(std::int32_t step);
    static std::int32_t CurrentStep();
    // Today's step is still to take: the stored day lies below the server's.
    static bool IsClaimable(std::int64_t serverDay);
    // The step is paid: the next step (7 or more wraps to 0) and the server day are stored.
    static void CompleteStep(std::int64_t serverDay);

    // The daily-reward entries with at least one skin not owned, in list order (an empty id counts as owned).
    static std::vector<Cosmetics::SpecialReward> GiftCandidates();
    // One candidate drawn uniformly; nothing once every daily-reward skin is owned.
    static std::optional<Cosmetics::SpecialReward> DrawGift(Engine::Random& random);
    // Grants a gift's skins with badges (reason "daily_reward").
    static void GrantGift(const Cosmetics::SpecialReward& gift);
};

}  // namespace Water::Rewards
