/*
 * Turns first wins into a stored percentage and works out the drops to show for it. AddWin reads
 * the old value, adds the level's points and empties the bottle when it reaches 100; the Fill it
 * returns holds both ends of the step for the animation.
 */
#include "rewards/fill/FillBonusStore.h"

#include <algorithm>
#include <cmath>

#include "foundation/prefs/SecurePrefs.h"

namespace Water::Rewards {

using Dorvel::SecurePrefs;

int FillBonusStore::FillValueForLevel(std::int64_t level) {
    // The first matching bound wins: level 41 gives 9, level 42 gives 8.
    if (level <= 9) return 12;
    if (level <= 19) return 11;
    if (level <= 29) return 10;
    if (level <= 41) return 9;
    if (level <= 67) return 8;
    if (level <= 97) return 7;
    return 6;
}

int FillBonusStore::Fill::dropsToPour() const {
    // For 12 points: 142 / 16.67 is 8.52, times 2 is 17.04, cut to 17.
    return static_cast<int>(static_cast<float>(kMaxDrops) / (100.0f / kDefaultFillValue) * spawnMultiplier());
}

int FillBonusStore::Fill::preFillDrops() const {
    // Rounds up, so a started bottle never looks empty: 12 percent gives 18 drops.
    return currentFill <= 0 ? 0 : static_cast<int>(std::ceil(currentFill / 100.0f * kMaxDrops));
}

FillBonusStore::Fill FillBonusStore::AddWin(std::int64_t level) {
    Fill f;
    f.currentFill = std::clamp(SecurePrefs::GetInt("fill_bonus"), 0, 100);
    f.fillValue = FillValueForLevel(level);
    f.finalFill = std::clamp(SecurePrefs::AddInt("fill_bonus", f.fillValue), 0, 100);
    if (f.finalFill >= 100) {
        f.full = true;
        // The surplus is dropped: 95 plus 12 shows as 100 and stores 0, not 7.
        SecurePrefs::SetInt("fill_bonus", 0);
    }
    return f;
}

bool FillBonusStore::IsClaimedOnce() { return SecurePrefs::HasKey("fill_bonus_claimed_once"); }
void FillBonusStore::MarkClaimedOnce() { SecurePrefs::SetBool("fill_bonus_claimed_once", true); }

int FillBonusStore::CoinReward(float coinMultiplier) { return static_cast<int>(std::nearbyint(coinMultiplier * 300.0f)); }

std::string FillBonusStore::PickWaterReward(const std::vector<std::string>& candidates, std::uint64_t randomValue) {
    // Also keeps the modulo below from dividing by zero.
    if (candidates.empty()) return "";
    return candidates[randomValue % candidates.size()];
}

}  // namespace Water::Rewards
