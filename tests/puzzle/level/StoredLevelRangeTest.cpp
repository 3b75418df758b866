/*
 * Feeds stored level numbers inside and outside a forty-level list to LevelProgress and checks the
 * value read, the value left in the store and the error log.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "foundation/prefs/SecurePrefs.h"
#include "puzzle/level/LevelCatalog.h"
#include "puzzle/level/LevelProgress.h"

using Dorvel::SecurePrefs;

namespace {

// Level numbers from a save (edited or damaged, yet validly enciphered) are put back in the list's range.
TEST(StoredLevelRangeTest, OutOfRangeLevelsAreClampedLoggedAndStored) {
    ASSERT_TRUE(SecurePrefs::Init("0123456789abcdef", "fedcba9876543210"));
    Water::LevelCatalog catalog;
    Water::LevelList list;
    list.levelClass = "main";
    for (int i = 1; i <= 40; ++i) list.levelNames.push_back("piece_" + std::to_string(i));
    catalog.SetLists(list, list);
    catalog.ValidateMainLevelList({});
    Water::LevelProgress progress(catalog);
    struct Case {
        const char* key;
        std::int64_t stored, read;
    };
    // The two keys have different lower bounds: the current level is at least 1, while the highest
    // completed level may be 0, meaning none. Both stop at 40, so 41 and 999 become 40.
    for (const auto& c : {Case{"legacy_level", -5, 1}, Case{"legacy_level", 41, 40}, Case{"legacy_level", INT64_MIN, 1},
                          Case{"legacy_level", 40, 40}, Case{"legacy_level", 7, 7}, Case{"highest_level_main", -3, 0},
                          Case{"highest_level_main", 999, 40}, Case{"highest_level_main", 12, 12}}) {
        SecurePrefs::SetLong(c.key, c.stored);
        // Created afresh for each case, after the write, so it sees only what this read logs. An
        // error naming the key is expected exactly when the value had to be changed.
        Engine::LogCapture log;
        std::int64_t read = std::string(c.key) == "legacy_level" ? progress.CurrentLevel() : progress.HighestLevel();
        EXPECT_EQ(read, c.read) << c.key << " " << c.stored;
        EXPECT_EQ(SecurePrefs::GetLong(c.key), c.read) << "the clamped value is kept";
        EXPECT_EQ(log.contains(Engine::LogLevel::Error, c.key), c.read != c.stored) << c.key << " " << c.stored;
    }
    SecurePrefs::Shutdown();
}

}  // namespace
