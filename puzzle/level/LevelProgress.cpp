/*
 * Keeps level progress directly in SecurePrefs, with no copy in memory, which is why even the
 * writing methods are const. Some reads also write: they fill in a missing current level, repair
 * numbers out of range and store the highest level once it has been worked out. The catalogue
 * supplies the list lengths for those repairs and scans. CompleteLevel ties the values together
 * and depends on reading the old stars before it replaces them.
 */
#include "puzzle/level/LevelProgress.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "foundation/prefs/SecurePrefs.h"
#include "puzzle/level/LevelCatalog.h"

namespace Water {

using Dorvel::SecurePrefs;

std::string LevelProgress::GetLevelPrefsKey(const std::string& gameClass, const std::string& subKey) {
    // Main with "3" gives "legacy_level_3"; a class "x" with "3_playtime" gives
    // "level_x_3_playtime".
    std::string key = gameClass == "main" ? "legacy_level" : "level_" + gameClass;
    if (!subKey.empty()) key += "_" + subKey;
    return key;
}

std::string LevelProgress::MainLevelID(std::int64_t level) {
    char digits[32];
    // Level 7 gives "10007" and level 1234 gives "101234"; the padding does not cut longer
    // numbers.
    std::snprintf(digits, sizeof digits, "%03lld", static_cast<long long>(level));
    return std::string("10") + digits;
}

namespace {

// A stored number outside [low, high] (a damaged or edited save) is put back in range and logged; a
// high of 0 means the list's length is unknown, so only low holds.
std::int64_t clampStored(const std::string& key, std::int64_t value, std::int64_t low, std::int64_t high) {
    // With low 1 and high 100, a stored 120 becomes 100; with high 0 it stays 120.
    std::int64_t fixed = value < low ? low : (high > 0 && value > high) ? high : value;
    if (fixed != value) {
        Engine::Log::Error("The stored " + key + " " + std::to_string(value) + " is outside " + std::to_string(low) + " to " +
                           std::to_string(high) + "; " + std::to_string(fixed) + " is used.");
        SecurePrefs::SetLong(key, fixed);
    }
    return fixed;
}

// The main list's length; other classes may have no count file, and asking would log on every read.
std::int64_t knownCount(const LevelCatalog& catalog, const std::string& gameClass) {
    return gameClass == "main" ? catalog.GetLevelCount(gameClass) : 0;
}

}  // namespace

std::int64_t LevelProgress::GetLevelCurrent(const std::string& gameClass) const {
    std::string key = GetLevelPrefsKey(gameClass);
    std::int64_t level = SecurePrefs::GetLong(key);
    // Zero counts as not set yet and becomes level 1 without a log, while a negative number goes
    // to clampStored and is reported.
    if (level == 0) {
        SecurePrefs::SetLong(key, 1);
        return 1;
    }
    return clampStored(key, level, 1, knownCount(catalog_, gameClass));
}

void LevelProgress::ChooseLevel(const std::string& gameClass, std::int64_t level) const {
    // Stored without a range check; the next GetLevelCurrent repairs a bad number.
    SecurePrefs::SetLong(GetLevelPrefsKey(gameClass), level);
}

int LevelProgress::GetLevelStars(const std::string& gameClass, std::int64_t level) const {
    return SecurePrefs::GetInt(GetLevelPrefsKey(gameClass, std::to_string(level)));
}

void LevelProgress::ResetLevel(const std::string& gameClass, std::int64_t level) const {
    // Deletes the level's best stars alone; the star total, the highest level and the play time
    // stay as they are.
    SecurePrefs::DeleteKey(GetLevelPrefsKey(gameClass, std::to_string(level)));
}

std::int64_t LevelProgress::GetLatestCompletedLevel(const std::string& gameClass) const {
    std::string key = "highest_level_" + gameClass;
    if (std::int64_t stored = SecurePrefs::GetLong(key); stored != 0) return clampStored(key, stored, 0, knownCount(catalog_, gameClass));
    // No stars on level 1 is taken as no progress, which saves the scan; nothing is stored, so the
    // next call checks again.
    if (GetLevelStars(gameClass, 1) <= 0) return 0;
    std::int64_t highest = 0;
    int count = catalog_.GetLevelCount(gameClass);
    // Runs to the end of the list because there may be gaps: stars on levels 1, 2 and 5 give 5.
    for (std::int64_t n = 1; n <= count; ++n)
        if (GetLevelStars(gameClass, n) > 0) highest = n;
    SecurePrefs::SetLong(key, highest);
    return highest;
}

std::int64_t LevelProgress::CurrentStars() const { return SecurePrefs::GetLong("star"); }

int LevelProgress::GetLevelChapter(std::int64_t level) {
    // Rounds up: level 10 gives 19 / 10 = 1 and level 11 gives 20 / 10 = 2.
    return static_cast<int>((level + kLevelsPerChapter - 1) / kLevelsPerChapter);
}

bool LevelProgress::IsLevelUnlocked(std::int64_t level) const {
    int chapter = GetLevelChapter(level);
    std::int64_t need = GetStarsNeededInChapter(chapter);
    std::int64_t stars = CurrentStars();
    // A chapter's first level depends on the star total alone: level 21 opens chapter 3 and needs
    // 24 * 2 = 48 stars.
    if (level % kLevelsPerChapter == 1) return stars >= need;
    if (stars < need) return false;
    std::int64_t first = static_cast<std::int64_t>(chapter) * kLevelsPerChapter - (kLevelsPerChapter - 1);
    // Chapter 3 starts at 30 - 9 = 21, so the search begins from 20. Stars on level 24 open
    // everything up to 25, even if 22 and 23 have none.
    std::int64_t highest = first - 1;
    for (std::int64_t n = first; n <= first + kLevelsPerChapter - 1; ++n)
        if (GetLevelStars("main", n) >= 1) highest = n;
    return level <= highest + 1;
}

void LevelProgress::CompleteLevel(const std::string& gameClass, std::int64_t level, int stars, float activePlaytime) const {
    // Read before the new stars are written, since the first-completion checks below need the old
    // value.
    int previous = GetLevelStars(gameClass, level);
    if (previous < stars) {
        // Adds just the improvement, so going from 1 star to 3 adds 2 and a replay does not count
        // twice.
        if (gameClass == "main") SecurePrefs::AddLong("star", stars - previous);
        SecurePrefs::SetInt(GetLevelPrefsKey(gameClass, std::to_string(level)), stars);
    }
    // Stars play no part here: a finish with none still raises the highest level.
    if (GetLatestCompletedLevel(gameClass) < level) SecurePrefs::SetLong("highest_level_" + gameClass, level);

    if (gameClass != "main") {
        // Other classes report the first success alone, while main levels below report each finish
        // with a star.
        if (stars >= 1 && previous == 0) onLevelSucceeded.Invoke(gameClass, level, stars, activePlaytime);
        if (level >= catalog_.GetLevelCount(gameClass)) SecurePrefs::SetBool(GetLevelPrefsKey(gameClass, "completed"), true);
        return;
    }
    // A finish without stars leaves the stored value at 0, so the next finish raises this event
    // again.
    if (previous == 0) onFirstMainCompletion.Invoke(level);
    if (stars < 1) return;
    onLevelSucceeded.Invoke(gameClass, level, stars, activePlaytime);
}

float LevelProgress::IncrementLevelPlaytime(const std::string& gameClass, std::int64_t level, float seconds) const {
    // Play time has its own key per level, apart from the stars.
    return SecurePrefs::AddFloat(GetLevelPrefsKey(gameClass, std::to_string(level) + "_playtime"), seconds);
}

void LevelProgress::ResetLevelPlaytime(const std::string& gameClass, std::int64_t level) const {
    SecurePrefs::SetFloat(GetLevelPrefsKey(gameClass, std::to_string(level) + "_playtime"), 0);
}

}  // namespace Water
