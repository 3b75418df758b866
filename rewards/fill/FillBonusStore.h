#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Water::Rewards {

// The fill bonus bottle's stored state: "fill_bonus" (percent 0..99 carried between first wins;
// back to 0 when the bottle fills) and "fill_bonus_claimed_once" (a full bottle was claimed once).
class FillBonusStore {
public:
    static constexpr int kDefaultFillValue = 6;
    static constexpr int kMaxDrops = 142;  // drops of a full bottle

    // Percentage points a first win of this level adds: 12 up to level 9 down to 6 from level 98.
    static int FillValueForLevel(std::int64_t level);

    struct Fill {
        int currentFill = 0;  // percent before this win
        int fillValue = 0;    // points this win adds
        int finalFill = 0;    // percent after this win, 0..100
        bool full = false;    // the bottle filled (stored percent back to 0)
        float spawnMultiplier() const { return static_cast<float>(fillValue) / kDefaultFillValue; }
        // Drops poured by this win: 142 x fillValue / 100.
        int dropsToPour() const;
        // Drops already in the bottle before it.
        int preFillDrops() const;
    };
    // Books a first win of the level: adds its points to the stored percent, and resets it to 0 when
    // the bottle is full.
    static Fill AddWin(std::int64_t level);

    static bool IsClaimedOnce();
    static void MarkClaimedOnce();
    // Coins of a full bottle without a water prize: 300 x the coin multiplier, halves to even.
    static int CoinReward(float coinMultiplier);
    // A uniformly chosen id among the candidates (owned and non-bottle skins already left out), or "".
    static std::string PickWaterReward(const std::vector<std::string>& candidates, std::uint64_t randomValue);
};

}  // namespace Water::Rewards
