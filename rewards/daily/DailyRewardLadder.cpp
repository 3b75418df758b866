/*
 * Keeps the player's place on the daily ladder in two stored values, the step index and the server
 * day of the last completed step. Callers check IsClaimable, pay the current step as coins or as a
 * drawn gift, then call CompleteStep; paying alone does not move the ladder.
 */
#include "rewards/daily/DailyRewardLadder.h"

#include "engine/core/Random.h"
#include "foundation/prefs/SecurePrefs.h"

namespace Water::Rewards {

using Dorvel::SecurePrefs;

std::optional<int> DailyRewardLadder::CoinsOfStep(std::int32_t step) {
    switch (step) {
        case 0: return 100;
        case 2: return 500;
        case 3: return 750;
        case 5: return 1000;
        // Steps 1, 4 and 6 are the gift steps; an index outside the ladder lands here too.
        default: return std::nullopt;
    }
}

std::int32_t DailyRewardLadder::CurrentStep() { return SecurePrefs::GetInt(kIndexKey); }

// Strictly greater: with day 12 stored, day 12 and anything earlier is refused and day 13 is open.
bool DailyRewardLadder::IsClaimable(std::int64_t serverDay) { return SecurePrefs::GetLong(kDayKey) < serverDay; }

void DailyRewardLadder::CompleteStep(std::int64_t serverDay) {
    // Moves one step however many days have passed, so skipped days cost no progress.
    std::int32_t step = CurrentStep();
    // A damaged value far out of range must not overflow on its way back to 0.
    std::int32_t next = step >= kSteps - 1 ? 0 : step + 1;
    SecurePrefs::SetInt(kIndexKey, next);
    SecurePrefs::SetLong(kDayKey, serverDay);
}

std::vector<Cosmetics::SpecialReward> DailyRewardLadder::GiftCandidates() {
    // An empty id is not missing, so a gift is listed only for a named skin the player lacks.
    auto missing = [](Cosmetics::Type type, const std::string& id) { return !id.empty() && !Cosmetics::HasItem(type, id); };
    std::vector<Cosmetics::SpecialReward> found;
    for (const auto& gift : Cosmetics::allDailyRewards())
        if (missing(Cosmetics::Type::Water, gift.water) || missing(Cosmetics::Type::Glass, gift.glass) ||
            missing(Cosmetics::Type::Pencil, gift.pencil))
            found.push_back(gift);
    return found;
}

std::optional<Cosmetics::SpecialReward> DailyRewardLadder::DrawGift(Engine::Random& random) {
    auto candidates = GiftCandidates();
    if (candidates.empty()) return std::nullopt;
    return candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())))];
}

void DailyRewardLadder::GrantGift(const Cosmetics::SpecialReward& gift) {
    if (!gift.glass.empty()) Cosmetics::UnlockItem(Cosmetics::Type::Glass, gift.glass, "daily_reward", true);
    if (!gift.water.empty()) Cosmetics::UnlockItem(Cosmetics::Type::Water, gift.water, "daily_reward", true);
    if (!gift.pencil.empty()) Cosmetics::UnlockItem(Cosmetics::Type::Pencil, gift.pencil, "daily_reward", true);
}

}  // namespace Water::Rewards
