#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Event.h"

namespace Water {

class LevelCatalog;

// The player's level progress in the secure store: current level per class, best stars and play time
// per level, highest completed level per class, the main star total and the chapter gates.
// Keys: "legacy_level" (main) or "level_" + class; + "_" + n for stars, + "_" + n + "_playtime",
// + "_completed"; "highest_level_" + class; "star".
class LevelProgress {
public:
    static constexpr int kLevelsPerChapter = 10;
    static constexpr int kStarsPerChapter = 24;

    explicit LevelProgress(const LevelCatalog& catalog) : catalog_(catalog) {}

    static std::string GetLevelPrefsKey(const std::string& gameClass, const std::string& subKey = "");
    // "10" + level with at least three digits.
    static std::string MainLevelID(std::int64_t level);

    std::int64_t GetLevelCurrent(const std::string& gameClass) const;
    std::int64_t CurrentLevel() const { return GetLevelCurrent("main"); }
    std::string CurrentLevelID() const { return MainLevelID(CurrentLevel()); }
    void ChooseLevel(std::int64_t level) const { ChooseLevel("main", level); }
    void ChooseLevel(const std::string& gameClass, std::int64_t level) const;
    int GetLevelStars(const std::string& gameClass, std::int64_t level) const;
    int GetLevelStars(std::int64_t level) const { return GetLevelStars("main", level); }
    void ResetLevel(const std::string& gameClass, std::int64_t level) const;
    std::int64_t GetLatestCompletedLevel(const std::string& gameClass) const;
    std::int64_t HighestLevel() const { return GetLatestCompletedLevel("main"); }
    std::string HighestLevelID() const { return MainLevelID(HighestLevel()); }
    std::int64_t CurrentStars() const;

    static int GetLevelChapter(std::int64_t level);
    static int GetStarsNeededInChapter(int chapter) { return kStarsPerChapter * (chapter - 1); }
    bool IsChapterUnlocked(int chapter) const { return CurrentStars() >= GetStarsNeededInChapter(chapter); }
    bool IsLevelUnlocked(std::int64_t level) const;

    // Records a finished level: raises the best stars (and the main total), the highest level, marks a
    // challenge class completed at its last level, and raises the events below. Never moves the
    // current level and never saves.
    void CompleteLevel(const std::string& gameClass, std::int64_t level, int stars, float activePlaytime) const;
    void CompleteLevel(std::int64_t level, int stars, float activePlaytime) const {
        CompleteLevel("main", level, stars, activePlaytime);
    }
    float IncrementLevelPlaytime(const std::string& gameClass, std::int64_t level, float seconds) const;
    void ResetLevelPlaytime(const std::string& gameClass, std::int64_t level) const;

    // A main level completed for the first time (with stars, or with none and none before): the
    // challenge ladder and the race listen.
    mutable Engine::Event<std::int64_t> onFirstMainCompletion;
    // A level completed with at least one star: class, level, stars, active play time (analytics).
    mutable Engine::Event<std::string, std::int64_t, int, float> onLevelSucceeded;

private:
    const LevelCatalog& catalog_;
};

}  // namespace Water
