/*
 * Turns a game class and level number into a resource path and level text, and builds the main
 * list from a list asset and the tunables. The assets must be set first, by SetLists or
 * LoadListAssets, and ValidateMainLevelList must follow, because it fills the main, boss and
 * challenge data that the lookups read. Boss and challenge levels have no files of their own:
 * their numbers are converted to main file numbers. LoadLevel and LoadLevelAsync both resolve
 * through LevelPath, so they agree on the file.
 */
#include "puzzle/level/LevelCatalog.h"

#include <algorithm>
#include <charconv>
#include <cctype>

#include "engine/core/Log.h"
#include "foundation/host/QelController.h"

namespace Water {

// The position is the challenge number: challenge 1 plays main file 131 and challenge 2 plays 196.
// Reordering changes what each number plays, and an entry put in here also leaves the main list.
const std::array<const char*, 18> LevelCatalog::kChallengeLevels = {
    "Level_131", "Level_196", "Level_129", "Level_107", "Level_168", "Level_172", "Level_154", "Level_101", "Level_118",
    "Level_139", "Level_163", "Level_143", "Level_148", "Level_177", "Level_184", "Level_181", "Level_122", "Level_152"};

namespace {

// Accepts the text only if all of it is one number: "052" gives 52, while "12a", an empty text or
// a value too large for 64 bits gives nullopt. A leading plus is removed first because from_chars
// does not take one. Negative numbers pass, so range checks are left to the callers.
std::optional<std::int64_t> ParseWholeInteger(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string Lower(std::string text) {
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The host's verbose log (nothing when it is off or there is no host), or the installed sink.
void VerboseLog(const std::string& message) {
    if (LevelCatalog::verboseSink) LevelCatalog::verboseSink(message);
    else if (auto* host = Qel::QelController::Instance()) host->VerboseLog(message);
}

}  // namespace

// A plain number wins; otherwise the piece between the first underscore and the second, or the
// end, is read. "ClassicLevel_052" gives 52 and "a_7_b" gives 7, while a text without an
// underscore gives nullopt.
std::optional<std::int64_t> LevelCatalog::ReadLevelNumber(const std::string& text) {
    if (auto whole = ParseWholeInteger(text)) return whole;
    size_t first = text.find('_');
    if (first == std::string::npos) return std::nullopt;
    size_t second = text.find('_', first + 1);
    std::string_view piece = std::string_view(text).substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    return ParseWholeInteger(piece);
}

// The playable list does not change until ValidateMainLevelList runs again, since that works on a
// copy.
void LevelCatalog::SetLists(std::optional<LevelList> control, std::optional<LevelList> variantC) {
    control_ = std::move(control);
    variantC_ = std::move(variantC);
}

void LevelCatalog::LoadListAssets() {
    SetLists(LevelList::FromResource("Levels/main/list_control"), LevelList::FromResource("Levels/main/list_c"));
}

void LevelCatalog::ValidateMainLevelList(const LevelListTunables& tunables) {
    variant_ = Lower(tunables.levelVariant);
    bossLevels_ = tunables.bossLevels;
    // Only "c" selects the second asset. Any other variant, "b" included, starts from the control
    // list, and "b" loses its first levels further down.
    const std::optional<LevelList>& source = variant_ == "c" ? variantC_ : control_;
    // A copy is taken so that the removals below leave the asset whole and the next rebuild starts
    // from the full list again.
    mainLevelList_ = source ? *source : LevelList{};
    if (!source) Engine::Log::Error("The main level list of variant \"" + variant_ + "\" is missing; no main levels.");
    // The copy brings the asset's flag along, so it is cleared before Init.
    mainLevelList_.isInitialized = false;
    mainLevelList_.Init();
    mainLevelList_.RevertLevel();

    std::vector<std::string> remove;
    if (tunables.bossLevelEnabled) {
        for (size_t i = 0; i < bossLevels_.size(); ++i) {
            const std::string& text = bossLevels_[i];
            std::string id = "BossLevel_00" + std::to_string(i + 1);
            if (auto n = ReadLevelNumber(text)) {
                // Writing the parsed number back drops leading zeros: "ClassicLevel_052" becomes
                // "level_52", the same form LevelPath uses for file names.
                remove.push_back("level_" + std::to_string(*n));
                bool whole = ParseWholeInteger(text).has_value();
                VerboseLog(std::string("Added Boss Level (") + (whole ? "1" : "2") + "): " + std::to_string(*n));
            } else {
                VerboseLog("Error Adding Boss Level: " + id + " = " + text);
            }
        }
    }
    // Cleared because this method runs again when tunables change; without it a second run would
    // leave 36 challenge levels instead of 18.
    challengeLevels_.clear();
    for (const char* entry : kChallengeLevels) {
        std::string name = "level_" + std::to_string(ReadLevelNumber(entry).value_or(1));
        challengeLevels_.push_back(name);
        remove.push_back(name);
    }
    if (!remove.empty()) mainLevelList_.RemoveLevelsByNames(remove);
    if (variant_ == "b") {
        std::vector<std::string> firstNine;
        for (int i = 1; i <= 9; ++i) firstNine.push_back("level_" + std::to_string(i));
        mainLevelList_.RemoveLevelsByNames(firstNine);
    }
}

int LevelCatalog::GetLevelCount(const std::string& gameClass) const {
    if (gameClass == "main") return LevelCount();
    if (gameClass == "challenge") return TotalChallengeLevels();
    std::string path = "Levels/" + gameClass + "/count";
    auto text = Engine::Resources::LoadText(path);
    if (!text) {
        Engine::Log::Error("The level count file \"" + path + "\" is missing.");
        return 0;
    }
    std::string trimmed = *text;
    while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.back()))) trimmed.pop_back();
    while (!trimmed.empty() && std::isspace(static_cast<unsigned char>(trimmed.front()))) trimmed.erase(trimmed.begin());
    // The white space has to go first, as the parser refuses "12" followed by a line break.
    auto n = ParseWholeInteger(trimmed);
    // The upper bound also ensures that the narrowing to int below keeps the value.
    if (!n || *n < 0 || *n > 1000000) {
        Engine::Log::Error("The level count file \"" + path + "\" does not hold a level count.");
        return 0;
    }
    return static_cast<int>(*n);
}

// Boss numbers start at 1. With the default tunables boss 2 gives 81; a number outside the list,
// or an entry without a number, gives 1.
std::int64_t LevelCatalog::ConvertFromBossLevelToMainLevel(std::int64_t bossLevel) const {
    if (bossLevel < 1 || bossLevel > static_cast<std::int64_t>(bossLevels_.size())) return 1;
    return ReadLevelNumber(bossLevels_[static_cast<size_t>(bossLevel - 1)]).value_or(1);
}

// Challenge numbers also start at 1, and until ValidateMainLevelList has filled the ladder each
// one counts as outside it.
std::int64_t LevelCatalog::ConvertFromChallengeLevelToMainLevel(std::int64_t challengeLevel) const {
    if (challengeLevel < 1 || challengeLevel > TotalChallengeLevels()) {
        Engine::Log::Error("Challenge level " + std::to_string(challengeLevel) + " is outside the challenge ladder.");
        return 1;
    }
    return ReadLevelNumber(challengeLevels_[static_cast<size_t>(challengeLevel - 1)]).value_or(1);
}

// For "main" the number is a position in the built list, which names the file. Boss 2 with the
// default tunables becomes "Levels/main/level_81". For other classes the number goes into the path
// unchecked, and a wrong one shows up only when the file is loaded.
std::optional<std::string> LevelCatalog::LevelPath(const std::string& gameClass, std::int64_t level) const {
    if (gameClass == "main") return mainLevelList_.LevelPath(level);
    std::string folder = gameClass;
    if (gameClass == "boss") {
        level = ConvertFromBossLevelToMainLevel(level);
        folder = "main";
    } else if (gameClass == "challenge") {
        level = ConvertFromChallengeLevelToMainLevel(level);
        folder = "main";
    }
    return "Levels/" + folder + "/level_" + std::to_string(level);
}

std::optional<std::string> LevelCatalog::LoadLevel(const std::string& gameClass, std::int64_t level) const {
    auto path = LevelPath(gameClass, level);
    if (!path) return std::nullopt;
    auto text = Engine::Resources::LoadText(*path);
    if (!text) Engine::Log::Error("The level file \"" + *path + "\" is missing.");
    return text;
}

Engine::Resources::TextRequest LevelCatalog::LoadLevelAsync(const std::string& gameClass, std::int64_t level) const {
    auto path = LevelPath(gameClass, level);
    if (!path) {
        Engine::Resources::TextRequest failed;
        // Completed at once so that a coroutine awaiting the request goes on and finds no text,
        // instead of waiting for a load that was not started.
        failed.operation.Complete();
        return failed;
    }
    return Engine::Resources::LoadTextAsync(*path);
}

}  // namespace Water
