#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Water::Rewards {

// The challenge ladder and the unlock rules of the three challenge modes. Apart from the ladder list,
// which is rebuilt at every launch, every fact lives in the secure store or in the level progress, so
// nothing is cached and the answers always follow the save.
class ChallengeStore {
public:
    // Ladder level n needs main level 5 n; costs 100 n coins; pays 150 n.
    static constexpr int ChallengeLevelMinLevel = 5;
    static constexpr int ChallengeLevelBasePrice = 100;
    static constexpr float ChallengeLevelRewardMultiplier = 1.5f;
    // Ladder levels above 12 need 12 completed ladder levels and a Vovude Cup best of 10.
    static constexpr int ChallengeLevelPart2MinLevel = 12;
    static constexpr int ChallengeLevelPart2VovudeScore = 10;

    static constexpr const char* ChallengeLevelUnlockedPrefixPrefsKey = "challenge_level_unlocked_";
    static constexpr const char* ChallengeLevelPlayablePrefixPrefsKey = "challenge_level_playable_";
    static constexpr const char* ChallengeLevelFailedPrefixPrefsKey = "challenge_level_failed_";
    static constexpr const char* ChallengeLevelBadgeMenuPrefsKey = "challenge_level_badge_menu";
    static constexpr const char* ChallengeLevelBadgeTabPrefsKey = "challenge_level_badge_tab";
    static constexpr const char* ChallengeLevelBadgeLevelPrefixPrefsKey = "challenge_level_badge_level_";
    static constexpr const char* ChallengeBadgeTabPrefixPrefsKey = "challenge_badge_tab_";
    static constexpr const char* ChallengeZeduZizorBadgePrefixPrefsKey = "challenge_dont_spill_badge_part_";
    static constexpr const char* TutorialChallengeZeduZizorPrefsKey = "tutorial_challenge_dont_spill";
    static constexpr const char* TutorialChallengeZeduZizorPart2PrefsKey = "tutorial_challenge_dont_spill_part_2";
    static constexpr const char* TutorialChallengeZeduZizorPart3PrefsKey = "tutorial_challenge_dont_spill_part_3";
    static constexpr const char* TutorialChallengeVovudeGlassPrefsKey = "tutorial_challenge_vovude_glass";
    static constexpr const char* TutorialChallengePrecisePrefsKey = "tutorial_challenge_precise";
    static constexpr const char* TutorialChallengesPrefsKey = "tutorial_challenges";

    // The state of one ladder level, by precedence (Completed over Failed over Playable ...).
    enum class State { Locked = 0, Unlocked = 1, Playable = 2, Failed = 3, Completed = 4 };
    // The kinds of the challenge intro popup.
    enum class ChallengeType { ZeduZizor = 0, VovudeGlass = 1, Precise = 2 };

    // The ladder.
    static void ResetChallengeLevels();
    // Appends "level_" + the number in the name ("131" or "Level_131"); a name without one adds nothing.
    static void AddChallengeLevel(const std::string& classicLevelName, std::vector<std::string>& output);
    // The 18 shipped rungs again, then the states (run whenever the main list is rebuilt).
    static void RebuildLadder();
    static const std::vector<std::string>& challengeLevels() { return levels(); }
    static int TotalChallengeLevels() { return static_cast<int>(levels().size()); }

    static bool IsChallengeLevelUnlocked(int level);
    static void UnlockChallengeLevel(int level);
    static bool IsChallengeLevelPlayable(int level);
    static void MarkChallengeLevelPlayable(int level);
    static bool IsChallengeLevelFailed(int level);
    static void MarkChallengeLevelFailed(int level);
    static bool IsChallengeLevelCompleted(int level);
    static State GetChallengeLevelState(int level);
    static void UpdateChallengeLevelStates();
    static int ChallengeLevelPrice(int level) { return ChallengeLevelBasePrice * level; }
    static int CalculateChallengeLevelReward(int level);

    // Badges.
    static int GetChallengeLevelMenuBadge();
    static void RemoveChallengeLevelMenuBadge();
    static bool IsChallengeLevelTabBadgeEnabled();
    static void RemoveChallengeLevelTabBadge();
    static bool IsChallengeLevelBadgeEnabled(int level);
    static void RemoveChallengeLevelBadge(int level);
    static void EnableChallengeTabBadge(const std::string& challenge);
    static bool IsChallengeTabBadgeEnabled(const std::string& challenge);
    static void RemoveChallengeTabBadge(const std::string& challenge);
    static void EnableZeduZizorBadge(int part);
    static bool IsZeduZizorBadgeEnabled(int part);
    static void RemoveZeduZizorBadge(int part);

    // Modes.
    static int GetZeduZizorPartFromLevel(std::int64_t level);
    static bool IsChallengeZeduZizorLevelUnlocked(std::int64_t level);
    static bool IsChallengeVovudeUnlocked();
    static bool IsChallengePreciseUnlocked();
    static void SetChallengeCompleted(const std::string& levelClass, bool completed);
    static bool IsChallengeCompleted(const std::string& levelClass);
    static int ZeduZizorLevelUnlock();  // "challengeZeduZizorLevelUnlock" (10)
    static int VovudeLevelUnlock();     // "challengeVovudeLevelUnlock" (20)
    static int VovudeBestScore();       // stars of "flip" level 1

    // Opens the next due unlock popup; true when one opened. The popups set their own seen flags when
    // they show, so a popup that could not open is offered again.
    static bool AttemptToShowChallengeUnlockedTutorial(std::int64_t classicModeLevel, std::function<void()> onSkip);
    // Where the popups are opened (the intro scenes): answer false when the popup cannot open. The
    // shell fills them; empty, no popup opens.
    static inline std::function<bool(ChallengeType type, std::function<void()> onSkip)> showTutorialChallenges;
    static inline std::function<bool(std::int64_t levelStart, std::int64_t levelEnd, std::function<void()> onSkip)>
        showTutorialZeduZizorParts;

    // "player.playChallenges." + the class being played, with the level as "levelChallenge".
    static void LogPlayChallengeEvent();

private:
    static std::vector<std::string>& levels();
    static int Stars(const std::string& gameClass, std::int64_t level);
};

}  // namespace Water::Rewards
