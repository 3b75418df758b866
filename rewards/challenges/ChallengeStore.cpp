/*
 * Holds the rules and saved flags of the challenge modes: which rungs of the challenge ladder and
 * which parts of each mode are open, which badges show, and when a popup is due. Flags live in
 * SecurePrefs under a prefix plus a number or class, while wins are read as stars from
 * LevelDirectory. RebuildLadder must run before the ladder totals mean anything, and it ends by
 * unlocking the rungs now earned. Popups are opened through hooks that others install, so the
 * store only decides and then records the badges.
 */
#include "rewards/challenges/ChallengeStore.h"

#include <charconv>
#include <cmath>

#include "engine/core/Log.h"
#include "foundation/host/QelController.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"
#include "monetisation/analytics/AppAnalytics.h"
#include "monetisation/analytics/Tracker.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelCatalog.h"
#include "puzzle/level/LevelDirectory.h"
#include "puzzle/level/LevelProgress.h"

namespace Water::Rewards {

using Dorvel::SecurePrefs;

namespace {

bool Ready() { return SecurePrefs::IsInitialized(); }

// Before the preferences are up, reads give false and the writes below are dropped, so early calls
// change nothing.
bool GetBool(const std::string& key) { return Ready() && SecurePrefs::GetBool(key); }
void SetBool(const std::string& key, bool value) {
    if (Ready()) SecurePrefs::SetBool(key, value);
}
void Delete(const std::string& key) {
    if (Ready()) SecurePrefs::DeleteKey(key);
}

// Accepts the text only if the whole of it is a number: "12" gives 12, while "12a", an empty
// string and a value too big for 64 bits give nothing.
std::optional<std::int64_t> WholeNumber(const std::string& text) {
    std::int64_t value = 0;
    if (text.empty()) return std::nullopt;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

void VerboseLog(const std::string& line) {
    if (auto* host = Qel::QelController::Instance()) host->VerboseLog(line);
}

int Tunable(const char* id, int fallback) {
    return Dorvel::RemoteVars::GetOr<std::int32_t>(id, fallback);
}

std::string N(std::int64_t n) { return std::to_string(n); }

}  // namespace

// The list is a function-local static, built on first use and returned by reference, so every
// caller edits the same ladder.
std::vector<std::string>& ChallengeStore::levels() {
    static std::vector<std::string> ladder;
    return ladder;
}

int ChallengeStore::Stars(const std::string& gameClass, std::int64_t level) {
    LevelDirectory* directory = LevelDirectory::Instance();
    if (!directory || !Ready()) return 0;
    return directory->progress().GetLevelStars(gameClass, level);
}

void ChallengeStore::ResetChallengeLevels() { levels().clear(); }

// Takes the number from a plain name or from the second part of an underscored one: "12" gives
// "level_12", and "a_7_b" gives "level_7". Names with no number in either place are skipped. The
// entry goes both to the caller's list and to the shared ladder.
void ChallengeStore::AddChallengeLevel(const std::string& classicLevelName, std::vector<std::string>& output) {
    std::optional<std::int64_t> n = WholeNumber(classicLevelName);
    const char* how = "1";
    if (!n) {
        std::size_t cut = classicLevelName.find('_');
        if (cut == std::string::npos) return;
        std::string second = classicLevelName.substr(cut + 1);
        second = second.substr(0, second.find('_'));
        n = WholeNumber(second);
        how = "2";
    }
    if (!n) return;
    std::string entry = "level_" + N(*n);
    output.push_back(entry);
    levels().push_back(entry);
    VerboseLog(std::string("Added Challenge Level (") + how + "): " + N(*n));
}

void ChallengeStore::RebuildLadder() {
    // AddChallengeLevel only appends, so without this reset a second rebuild would double the
    // ladder.
    ResetChallengeLevels();
    std::vector<std::string> output;
    for (const char* name : LevelCatalog::kChallengeLevels) AddChallengeLevel(name, output);
    UpdateChallengeLevelStates();
}

bool ChallengeStore::IsChallengeLevelUnlocked(int level) { return GetBool(ChallengeLevelUnlockedPrefixPrefsKey + N(level)); }

void ChallengeStore::UnlockChallengeLevel(int level) {
    if (!Ready()) return;
    // Badges are raised only on the first unlock. The test must come before the unlocked flag is
    // written, and it keeps repeated calls from raising the menu count again.
    if (!IsChallengeLevelUnlocked(level)) {
        SecurePrefs::AddInt(ChallengeLevelBadgeMenuPrefsKey, 1);
        SecurePrefs::SetBool(ChallengeLevelBadgeTabPrefsKey, true);
        SecurePrefs::SetBool(ChallengeLevelBadgeLevelPrefixPrefsKey + N(level), true);
    }
    SecurePrefs::SetBool(ChallengeLevelUnlockedPrefixPrefsKey + N(level), true);
}

bool ChallengeStore::IsChallengeLevelPlayable(int level) { return GetBool(ChallengeLevelPlayablePrefixPrefsKey + N(level)); }
void ChallengeStore::MarkChallengeLevelPlayable(int level) { SetBool(ChallengeLevelPlayablePrefixPrefsKey + N(level), true); }
bool ChallengeStore::IsChallengeLevelFailed(int level) { return GetBool(ChallengeLevelFailedPrefixPrefsKey + N(level)); }
void ChallengeStore::MarkChallengeLevelFailed(int level) { SetBool(ChallengeLevelFailedPrefixPrefsKey + N(level), true); }
bool ChallengeStore::IsChallengeLevelCompleted(int level) { return Stars("challenge", level) > 0; }

// Several flags can be set on one rung, so the order of tests is the priority: a rung that was
// failed and later won reads as Completed, and a failed one hides its Playable flag.
ChallengeStore::State ChallengeStore::GetChallengeLevelState(int level) {
    if (IsChallengeLevelCompleted(level)) return State::Completed;
    if (IsChallengeLevelFailed(level)) return State::Failed;
    if (IsChallengeLevelPlayable(level)) return State::Playable;
    if (IsChallengeLevelUnlocked(level)) return State::Unlocked;
    return State::Locked;
}

void ChallengeStore::UpdateChallengeLevelStates() {
    const int best = VovudeBestScore();
    const int total = TotalChallengeLevels();
    // The loop handles rung n before it checks the end, so an empty ladder would otherwise still
    // unlock rung 1.
    if (total == 0) return;
    // The loop counts rung n + 1 on each pass, so rung 1 has to be counted beforehand.
    int completed = IsChallengeLevelCompleted(1) ? 1 : 0;
    for (int n = 1;; ++n) {
        // Rung n is earned by winning main level n times ChallengeLevelMinLevel. An unearned rung
        // does not end the loop; later rungs are still looked at.
        if (Stars("main", static_cast<std::int64_t>(ChallengeLevelMinLevel) * n) > 0 && !IsChallengeLevelUnlocked(n)) {
            UnlockChallengeLevel(n);
            VerboseLog("Unlocked Challenge level " + N(n));
        }
        if (n + 1 > total) return;
        if (IsChallengeLevelCompleted(n + 1)) ++completed;
        // Past the first part a rung needs the Vovude best and 12 completed rungs (itself counted).
        if (n + 1 > ChallengeLevelPart2MinLevel &&
            !(best >= ChallengeLevelPart2VovudeScore && completed >= ChallengeLevelPart2MinLevel))
            return;
    }
}

int ChallengeStore::CalculateChallengeLevelReward(int level) {
    float price = static_cast<float>(ChallengeLevelBasePrice * level);
    float reward = price * ChallengeLevelRewardMultiplier;
    // In the default rounding mode nearbyint sends halves to the even neighbour, so 2.5 becomes 2
    // and 3.5 becomes 4.
    return static_cast<int>(std::nearbyint(static_cast<double>(reward)));
}

// One counter serves the whole menu: new rungs and new tab badges both add to it, and removing it
// clears both contributions at once.
int ChallengeStore::GetChallengeLevelMenuBadge() { return Ready() ? SecurePrefs::GetInt(ChallengeLevelBadgeMenuPrefsKey) : 0; }
void ChallengeStore::RemoveChallengeLevelMenuBadge() { Delete(ChallengeLevelBadgeMenuPrefsKey); }
bool ChallengeStore::IsChallengeLevelTabBadgeEnabled() { return GetBool(ChallengeLevelBadgeTabPrefsKey); }
void ChallengeStore::RemoveChallengeLevelTabBadge() { Delete(ChallengeLevelBadgeTabPrefsKey); }
bool ChallengeStore::IsChallengeLevelBadgeEnabled(int level) { return GetBool(ChallengeLevelBadgeLevelPrefixPrefsKey + N(level)); }
void ChallengeStore::RemoveChallengeLevelBadge(int level) { Delete(ChallengeLevelBadgeLevelPrefixPrefsKey + N(level)); }

void ChallengeStore::EnableChallengeTabBadge(const std::string& challenge) {
    // The key's presence is the badge, so a second call adds nothing to the menu count. Once the
    // badge is removed the key is gone, and enabling it counts again.
    if (!Ready() || SecurePrefs::HasKey(ChallengeBadgeTabPrefixPrefsKey + challenge)) return;
    SecurePrefs::AddInt(ChallengeLevelBadgeMenuPrefsKey, 1);
    SecurePrefs::SetBool(ChallengeBadgeTabPrefixPrefsKey + challenge, true);
}
bool ChallengeStore::IsChallengeTabBadgeEnabled(const std::string& challenge) {
    return Ready() && SecurePrefs::HasKey(ChallengeBadgeTabPrefixPrefsKey + challenge);
}
void ChallengeStore::RemoveChallengeTabBadge(const std::string& challenge) { Delete(ChallengeBadgeTabPrefixPrefsKey + challenge); }
void ChallengeStore::EnableZeduZizorBadge(int part) { SetBool(ChallengeZeduZizorBadgePrefixPrefsKey + N(part), true); }
bool ChallengeStore::IsZeduZizorBadgeEnabled(int part) { return GetBool(ChallengeZeduZizorBadgePrefixPrefsKey + N(part)); }
void ChallengeStore::RemoveZeduZizorBadge(int part) { Delete(ChallengeZeduZizorBadgePrefixPrefsKey + N(part)); }

// Levels 11 to 15 are part 2 and 16 to 20 part 3; every other number falls to part 1.
int ChallengeStore::GetZeduZizorPartFromLevel(std::int64_t level) {
    if (level > 10 && level <= 15) return 2;
    if (level > 15 && level <= 20) return 3;
    return 1;
}

// The first gate, the main level that opens the mode, holds for every part. Level 10 needs nothing
// more, level 11 also needs rungs 1 to 5 and main level 25, and level 16 needs rungs 6 to 12 and
// main level 60. Past 20 nothing opens.
bool ChallengeStore::IsChallengeZeduZizorLevelUnlocked(std::int64_t level) {
    if (Stars("main", ZeduZizorLevelUnlock()) <= 0) return false;
    if (level <= 10) return true;
    auto ladderWon = [](int from, int to) {
        for (int n = from; n <= to; ++n)
            if (!IsChallengeLevelCompleted(n)) return false;
        return true;
    };
    if (level <= 15) return ladderWon(1, 5) && Stars("main", 25) > 0;
    if (level <= 20) return ladderWon(6, 12) && Stars("main", 60) > 0;
    return false;
}

bool ChallengeStore::IsChallengeVovudeUnlocked() { return Stars("main", VovudeLevelUnlock()) > 0; }

bool ChallengeStore::IsChallengePreciseUnlocked() {
    const int total = TotalChallengeLevels();
    // An empty ladder (not built yet) opens nothing.
    if (total == 0) return false;
    // Every rung must be won; the total is taken from the ladder, so adding rungs raises the bar.
    int completed = 0;
    for (int n = 1; n <= total; ++n)
        if (IsChallengeLevelCompleted(n)) ++completed;
    return completed >= total;
}

void ChallengeStore::SetChallengeCompleted(const std::string& levelClass, bool completed) {
    SetBool(LevelProgress::GetLevelPrefsKey(levelClass, "completed"), completed);
}

bool ChallengeStore::IsChallengeCompleted(const std::string& levelClass) {
    if (!Ready()) return false;
    const std::string key = LevelProgress::GetLevelPrefsKey(levelClass, "completed");
    // A stored flag decides even when it is false, so a mode marked as not completed stays so
    // although its levels are won. Progress is consulted only when no flag was saved.
    if (SecurePrefs::HasKey(key)) return SecurePrefs::GetBool(key);
    LevelDirectory* directory = LevelDirectory::Instance();
    if (!directory) return false;
    // A class without levels (its mode not shipped) is never complete.
    const int count = directory->catalog().GetLevelCount(levelClass);
    return count > 0 && directory->progress().GetLatestCompletedLevel(levelClass) >= count;
}

int ChallengeStore::ZeduZizorLevelUnlock() { return Tunable("challengeZeduZizorLevelUnlock", 10); }
int ChallengeStore::VovudeLevelUnlock() { return Tunable("challengeVovudeLevelUnlock", 20); }
// The star record of level 1 in "flip" doubles as the mode's best score.
int ChallengeStore::VovudeBestScore() { return Stars("flip", 1); }

// Opens at most one popup per call and returns true only if one opened. The ZeduZizor intro comes
// first, then part 2, then part 3. If a hook is unset or refuses, it returns false before any
// dont_drop badge is raised, so a later call can try again.
bool ChallengeStore::AttemptToShowChallengeUnlockedTutorial(std::int64_t classicModeLevel, std::function<void()> onSkip) {
    if (!Ready()) return false;
    int part = 0;
    if (classicModeLevel >= ZeduZizorLevelUnlock() && !GetBool(TutorialChallengeZeduZizorPrefsKey)) {
        if (!showTutorialChallenges || !showTutorialChallenges(ChallengeType::ZeduZizor, std::move(onSkip))) return false;
        part = 1;
    } else {
        // This mode gets a tab badge and no popup. Its flag is written at once so the badge is
        // raised only once, and control goes on to the part checks.
        if (classicModeLevel >= VovudeLevelUnlock() && !GetBool(TutorialChallengeVovudeGlassPrefsKey)) {
            SetBool(TutorialChallengeVovudeGlassPrefsKey, true);
            EnableChallengeTabBadge("flip");
        }
        if (classicModeLevel < 25) return false;
        // Asking about level 11, the first of part 2, applies all of that part's conditions. The
        // seen flag is only read here, not written.
        if (!GetBool(TutorialChallengeZeduZizorPart2PrefsKey) && IsChallengeZeduZizorLevelUnlocked(11)) {
            if (!showTutorialZeduZizorParts || !showTutorialZeduZizorParts(11, 15, std::move(onSkip))) return false;
            part = 2;
        } else {
            // Level 16 stands for part 3 in the same way; all three conditions must allow it.
            if (classicModeLevel < 60 || GetBool(TutorialChallengeZeduZizorPart3PrefsKey) || !IsChallengeZeduZizorLevelUnlocked(16))
                return false;
            if (!showTutorialZeduZizorParts || !showTutorialZeduZizorParts(16, 20, std::move(onSkip))) return false;
            part = 3;
        }
    }
    // Reached only after a popup has opened, with part set to the one it announced.
    EnableChallengeTabBadge("dont_drop");
    EnableZeduZizorBadge(part);
    return true;
}

void ChallengeStore::LogPlayChallengeEvent() {
    // A running game gives its current level; without one, the level selected for play is
    // reported.
    const std::int64_t level = GameController::Instance() ? GameController::Instance()->CurrentLevel() : GameController::selectedLevel();
    Qel::Tracker::Log("player.playChallenges." + GameController::selectedGameClass(),
                      {Qel::Tracker::PayloadBasic(), Qel::AppAnalytics::PayloadChallengeLevel(level)});
}

}  // namespace Water::Rewards
