/*
 * Starts the game on a data folder of its own and checks what a launch writes, what a later launch
 * reads back, and how forced tunables reach the running game. Tests about persistence run one
 * harness in an inner scope, close it, and open another on the same folder, so the second sees
 * only what was stored. Tests about tunables stay in one run and retry the level, because the new
 * level scene is what picks the values up. The language and timer checks call plain conversion
 * functions and need no game.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/platform/Application.h"
#include "foundation/host/QelController.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"
#include "puzzle/drawing/DrawController.h"
#include "puzzle/level/LevelDirectory.h"
#include "shell/AppController.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

using namespace ShellTesting;
using Dorvel::RemoteVars;
using Dorvel::SecurePrefs;
using Water::AppController;
namespace fs = std::filesystem;

// Must be created inside a running test, since the name comes from the current test info. Process
// id and test name keep parallel runs apart. Declared before the harness, it is destroyed after
// it, so the files go once the game has let go of them.
struct Folder {
    fs::path path = fs::temp_directory_path() / ("waterline-start-" + std::to_string(getpid()) + "-" +
                                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Folder() { fs::remove_all(path); }
    ~Folder() {
        // The error code overloads keep a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
        // This file lies beside the folder, not in it, so removing the folder does not take it
        // along.
        fs::remove(fs::path(path.string() + ".prefs.json"), ec);
    }
};

Testing::GameHarness::Options LevelRun(const std::string& dataDir) {
    Testing::GameHarness::Options o = Testing::GameHarness::WithoutDrawing();
    o.dataDir = dataDir;
    return o;
}

TEST(StartUp, FirstStartWritesItsKeysAndLaterStartsCountSessions) {
    Folder folder;
    {
        Testing::GameHarness game(LevelRun(folder.path.string()));
        game.Step(2);
        // The key is checked as well as the value, because a zero alone would not show that the
        // start wrote it.
        EXPECT_TRUE(SecurePrefs::HasKey("coins"));
        EXPECT_EQ(SecurePrefs::GetLong("coins"), 0);
        const auto& classes = AppController::kPlayerClasses;
        // Any class from the list will do; the test does not depend on which one was given.
        EXPECT_NE(std::find(std::begin(classes), std::end(classes), SecurePrefs::GetString("player_class")), std::end(classes));
        EXPECT_EQ(AppController::SessionOrder(), 1);
        EXPECT_EQ(AppController::Instance()->isOldUser, 0);
        EXPECT_FALSE(SecurePrefs::GetString("language").empty());
        game.Close();
    }
    Testing::GameHarness game(LevelRun(folder.path.string()));
    game.Step(2);
    EXPECT_EQ(AppController::SessionOrder(), 2);
}

// Takes three starts: the first is moved to level 5 and loses its class, the second makes a new
// class and finds level 5, so it marks an old user, and the third finds the class in place and
// does not.
TEST(StartUp, APlayerClassMadeOnAStoreAlreadyPastLevelOneMarksAnOldUser) {
    Folder folder;
    {
        Testing::GameHarness game(LevelRun(folder.path.string()));
        game.Step(2);
        Water::LevelDirectory::Instance()->progress().ChooseLevel(5);
        SecurePrefs::DeleteKey("player_class");
        game.Close();
    }
    {
        Testing::GameHarness game(LevelRun(folder.path.string()));
        game.Step(2);
        EXPECT_EQ(AppController::Instance()->isOldUser, 1);
        game.Close();
    }
    Testing::GameHarness game(LevelRun(folder.path.string()));
    game.Step(2);
    EXPECT_EQ(AppController::Instance()->isOldUser, 0) << "only the start that made the class marks it";
}

TEST(StartUp, DeviceLanguagesMapToTables) {
    using L = Engine::SystemLanguage;
    // Only the two specific Chinese variants have tables here; plain Chinese falls back to EN, as
    // do Portuguese and an unknown language.
    const std::pair<L, const char*> cases[] = {
        {L::English, "EN"}, {L::French, "FR"}, {L::German, "DE"}, {L::Korean, "KO"}, {L::Japanese, "JA"},
        {L::ChineseSimplified, "ZH"}, {L::ChineseTraditional, "ZH-TW"}, {L::Chinese, "EN"}, {L::Portuguese, "EN"},
        {L::Unknown, "EN"},
    };
    for (auto [language, name] : cases) EXPECT_EQ(AppController::LanguageNameFor(static_cast<int>(language)), name);
}

TEST(StartUp, TimersKeepWholeDays) {
    // Up to and including 60, negatives too, the value is printed as bare seconds; 61 is the first
    // to use the clock form. Hours do not wrap at a day: 90061 is 25 * 3600 + 61, giving 25:01:01.
    const std::pair<long long, const char*> timer[] = {
        {45, "45s"}, {60, "60s"}, {-5, "-5s"}, {61, "00:01:01"}, {3725, "01:02:05"}, {90061, "25:01:01"},
    };
    for (auto [seconds, text] : timer) EXPECT_EQ(AppController::SecondsToTimer(seconds), text) << seconds;
    // The home countdown differs: it drops the fraction, so 3725.4 gives 01:02:05, stops at zero
    // for negative values and has no short form.
    const std::pair<double, const char*> countdown[] = {{3725.4, "01:02:05"}, {-4, "00:00:00"}, {90061, "25:01:01"}};
    for (auto [seconds, text] : countdown) EXPECT_EQ(Water::MainController::CountdownText(seconds), text) << seconds;
}

// A forced shell tunable: the unlocked home-screen switch survives a relaunch, the locked
// interstitial level does not.
TEST(ForcedTunables, ShellSwitchesPersistUnlessLocked) {
    Folder folder;
    {
        Testing::GameHarness game(LevelRun(folder.path.string()));
        game.Step(2);
        EXPECT_FALSE(AppController::IsNewMenuActive());
        AppController::Instance()->ForceNewUX();
        RemoteVars::ForceSet("interstitial", "min_level", std::int32_t{9});
        EXPECT_TRUE(AppController::IsNewMenuActive());
        game.Close();
    }
    Testing::GameHarness game(LevelRun(folder.path.string()));
    game.Step(2);
    EXPECT_TRUE(AppController::IsNewMenuActive());
    // The forced 9 is gone after the restart and the value is 4 again, while the menu switch
    // forced in the same run was kept.
    EXPECT_EQ(RemoteVars::Get<std::int32_t>("interstitial", "min_level"), 4);
}

// Puzzle tunables: the simulation clock, the level variant and the boss levels change the next level
// scene and the main list.
TEST(ForcedTunables, PuzzleTunablesReachTheClockAndTheLevelList) {
    Testing::GameHarness game(Testing::GameHarness::WithoutDrawing());
    ASSERT_TRUE(StepUntil(game, LevelReady, 300));
    EXPECT_FLOAT_EQ(Water::GameController::Instance()->SimulationMaxDuration(), 5.0f);
    auto& catalog = Water::LevelDirectory::Instance()->catalog();
    // Counted while boss levels are still enabled, to compare with the count after they are turned
    // off.
    int withBosses = catalog.LevelCount();

    RemoteVars::ForceSet("game", "sim_max_duration", 2.5f);
    RemoteVars::ForceSet("game", "sim_min_reset_duration", 1.0f);
    RemoteVars::ForceSet("levelVariant", std::string("c"));
    RemoteVars::ForceSet("BossLevel_enabled", std::int32_t{0});
    // Raised by hand once all four values are set, so listeners see them together. The catalog is
    // checked straight after, without a frame in between.
    Qel::QelController::Instance()->onRemoteVarsUpdated.Invoke();
    EXPECT_EQ(catalog.LevelVariant(), "c");
    EXPECT_GT(catalog.LevelCount(), withBosses) << "without boss levels they stay in the main list";

    Water::GameController::Instance()->Retry();
    // Readiness alone could still describe the level being left, so the wait also requires the
    // retry to be over.
    ASSERT_TRUE(StepUntil(game, [] { return LevelReady() && !Water::GameController::Instance()->IsRetrying(); }, 300));
    EXPECT_FLOAT_EQ(Water::GameController::Instance()->SimulationMaxDuration(), 2.5f);
    EXPECT_FLOAT_EQ(Water::GameController::Instance()->SimulationMinResetDuration(), 1.0f);
}

// A mode tunable: the levels that open with the drawing tutorial.
TEST(ForcedTunables, TutorialLevelsComeFromTheirTunable) {
    Testing::GameHarness game(Testing::GameHarness::WithoutDrawing());
    ASSERT_TRUE(StepUntil(game, LevelReady, 300));
    // The tutorial check depends on being on level 1: it is shown there by default, and the forced
    // list 2,3 leaves 1 out, so the same level reopens without it.
    ASSERT_EQ(Water::GameController::Instance()->CurrentLevel(), 1);
    EXPECT_TRUE(Water::DrawController::Instance()->IsTutorial());
    RemoteVars::ForceSet("tutorial_hint", "levels", std::string("2,3"));
    Water::GameController::Instance()->Retry();
    ASSERT_TRUE(StepUntil(game, [] { return LevelReady() && !Water::GameController::Instance()->IsRetrying(); }, 300));
    EXPECT_FALSE(Water::DrawController::Instance()->IsTutorial());
}

}  // namespace
