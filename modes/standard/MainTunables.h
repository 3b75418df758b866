/*
 * Gives each setting of the level screen a named getter that ties its remote id to its default.
 * Every getter goes through Int or Text and stores nothing, so each call reads the value again and
 * two calls may differ if it changed in between.
 */
#pragma once
#include <cstdint>
#include <string>

namespace Water::Flows {

// The tunables the main level screen reads, with the defaults the application registers. A value
// read before the application registered it comes from the same default.
struct MainTunables {
    static std::int32_t Int(const std::string& id, std::int32_t fallback);
    static std::int32_t Int(const std::string& group, const std::string& name, std::int32_t fallback);
    static std::string Text(const std::string& id, const std::string& fallback);

    // Two strings before the number select the group and name overload; a getter with one string,
    // such as LevelReward, passes its id unconverted.
    static int HintPrice() { return Int("hint", "price", 100); }
    static int HintMode() { return Int("hint", "mode", 1); }
    static int HintHandLevel() { return Int("hint", "hand", 8); }
    static int SkipMode() { return Int("skip", "mode", 0); }
    static int InterstitialMinLevel() { return Int("interstitial", "min_level", 4); }
    static int LevelReward() { return Int("levelReward", 25); }
    static int CompleteStarsMode() { return Int("ads", "complete_stars", 1); }
    static int FreePrizeMinStar() { return Int("free_prize", "min_star", 3); }
    static int FreePrizeGlassMinPrice() { return Int("ads", "free_prize_glass_min_price", 2000); }
    static int FreePrizePencilMinPrice() { return Int("ads", "free_prize_pencil_min_price", 1000); }
    static int RateLevel() { return Int("rate", "level", 33); }
    static int RateIter() { return Int("rate", "iter", 20); }
    static int BossRewardCoins() { return Int("BossLevel_reward_coins", 250); }
    static int RaceLevelStart() { return Int("raceLevelStart", 7); }
    // Compared as text, so only exactly "1" turns it on; "true" or "01" turns it off.
    static bool IsFillBonusEnabled() { return Text("fillBonus", "1") == "1"; }
    // The integer switches are on only at exactly 1, so 2 counts as off just like 0.
    static bool IsBossLevelEnabled() { return Int("BossLevel_enabled", 1) == 1; }
    static bool IsRaceEnabled() { return Int("raceEnabled", 0) == 1; }
    static bool IsChallengeEnabled() { return Int("ui", "challenge_enabled", 1) == 1; }
    static bool IsNewMenuActive() { return Int("HomeScreen", 0) == 1; }
};

}  // namespace Water::Flows
