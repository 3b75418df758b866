#pragma once
#include <functional>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "puzzle/level/LevelList.h"

namespace Water {

// The tunable values the main list is built from (registered defaults in brackets).
struct LevelListTunables {
    std::string levelVariant = "b";  // "levelVariant": main list variant, compared in lower case
    bool bossLevelEnabled = true;    // "BossLevel_enabled" == 1: boss levels leave the main list
    std::array<std::string, 5> bossLevels = {"ClassicLevel_052", "ClassicLevel_081", "ClassicLevel_085",
                                             "ClassicLevel_094", "ClassicLevel_064"};  // "BossLevel_001".."005"
};

// The playable main level list, the challenge ladder's level files, level counts and level loading
// for every game class. The application object owns one and rebuilds it when tunables change.
class LevelCatalog {
public:
    // Challenge levels 1 to 18, each the main level file "level_" + its number.
    static const std::array<const char*, 18> kChallengeLevels;

    // The two main list assets; without them the main list is empty.
    void SetLists(std::optional<LevelList> control, std::optional<LevelList> variantC);
    // Loads the assets "Levels/main/list_control" and "Levels/main/list_c".
    void LoadListAssets();

    // Rebuilds the main list and the challenge levels from the assets and the tunables.
    void ValidateMainLevelList(const LevelListTunables& tunables);

    const LevelList& mainLevelList() const { return mainLevelList_; }
    const std::vector<std::string>& challengeLevels() const { return challengeLevels_; }
    std::string LevelVariant() const { return variant_; }
    int LevelCount() const { return mainLevelList_.LevelCount(); }
    int ChapterCount() const { return (LevelCount() + 9) / 10; }
    int TotalChallengeLevels() const { return static_cast<int>(challengeLevels_.size()); }
    // "main": the main list; "challenge": the ladder; others: the number in "Levels/<class>/count"
    // (0 with a logged error when that file is missing or not a number).
    int GetLevelCount(const std::string& gameClass) const;

    // A level number from "52", or from the second "_" piece of "ClassicLevel_052".
    // Where the verbose lines of the list building go instead of the host's verbose log (tests).
    static inline std::function<void(const std::string&)> verboseSink;
    static std::optional<std::int64_t> ReadLevelNumber(const std::string& text);
    // The main level file number of a boss level (1 when its tunable holds no number).
    std::int64_t ConvertFromBossLevelToMainLevel(std::int64_t bossLevel) const;
    std::int64_t ConvertFromChallengeLevelToMainLevel(std::int64_t challengeLevel) const;
    // The resource path of a level of a class; nullopt (logged) when the level is outside its list.
    std::optional<std::string> LevelPath(const std::string& gameClass, std::int64_t level) const;
    std::optional<std::string> LoadLevel(const std::string& gameClass, std::int64_t level) const;
    Engine::Resources::TextRequest LoadLevelAsync(const std::string& gameClass, std::int64_t level) const;

private:
    std::optional<LevelList> control_;
    std::optional<LevelList> variantC_;
    LevelList mainLevelList_;
    std::vector<std::string> challengeLevels_;
    std::array<std::string, 5> bossLevels_;
    std::string variant_ = "b";
};

}  // namespace Water
