#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "foundation/host/QelController.h"
#include "foundation/prefs/SaveFile.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/ui/PopupAlert.h"
#include "puzzle/level/LevelDirectory.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

using namespace ShellTesting;
namespace fs = std::filesystem;

// A process can be killed without any pause: a won level, next level included, is handed to the save
// writer by the end of the frame of the win and is on disk as soon as that write has landed, without
// any pause, focus loss or quit (tools/killcheck kills real runs).
TEST(SaveOnWin, AWonLevelSurvivesAKilledProcess) {
    fs::path folder = fs::temp_directory_path() / ("waterline-saveonwin-" + std::to_string(getpid()));
    fs::remove_all(folder);
    {
        Testing::GameHarness::Options o = Testing::GameHarness::WithoutDrawing();
        o.dataDir = folder.string();
        Testing::GameHarness game(o);
        ASSERT_TRUE(StepUntil(game, LevelReady, 300));
        fs::remove(folder / "save.dat");
        auto& progress = Water::LevelDirectory::Instance()->progress();
        progress.CompleteLevel(1, 2, 0.0f);
        progress.ChooseLevel(2);
        Dorvel::SaveFile::Flush();
        ASSERT_FALSE(fs::exists(folder / "save.dat"));
        game.Step();
        Dorvel::SaveFile::Flush();
        ASSERT_TRUE(fs::exists(folder / "save.dat"));
        // No Close(): the harness goes without pause, focus loss or quit, as a killed process would.
    }
    {
        Testing::GameHarness::Options o = Testing::GameHarness::WithoutDrawing();
        o.dataDir = folder.string();
        Testing::GameHarness game(o);
        game.Step(2);
        auto& progress = Water::LevelDirectory::Instance()->progress();
        EXPECT_EQ(progress.GetLevelStars(1), 2);
        EXPECT_EQ(progress.CurrentLevel(), 2);
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::remove(fs::path(folder.string() + ".prefs.json"), ec);
}

}  // namespace

namespace {

// A save that cannot be written (here a folder where its temporary file goes, as a full disk fails the
// write) is told to the player once, leaves the run marked unsaved, and the next save point saves.
TEST(SaveOnWin, AFailedSaveIsToldOnceAndTheNextSavePointSaves) {
    fs::path folder = fs::temp_directory_path() / ("waterline-savefail-" + std::to_string(getpid()));
    fs::remove_all(folder);
    Testing::GameHarness::Options o = Testing::GameHarness::HomeScreen();
    o.render = false;
    o.dataDir = folder.string();
    {
        Testing::GameHarness game(o);
        game.Step(5);
        Dorvel::SaveFile::Flush();
        int boxesBefore = Water::PopupAlert::Counter;
        fs::create_directories(folder / "save.dat.tmp" / "blocked");
        auto* host = Qel::QelController::Instance();
        ASSERT_NE(host, nullptr);
        Dorvel::SecurePrefs::SetInt("coins", 4321);
        for (int i = 0; i < 3; ++i) {
            host->SaveProgress();
            Dorvel::SaveFile::Flush();
            game.Step(2);
        }
        EXPECT_TRUE(Qel::QelController::IsProgressUnsaved());
        EXPECT_EQ(Water::PopupAlert::Counter, boxesBefore + 1) << "three failed saves, one message";

        fs::remove_all(folder / "save.dat.tmp");
        host->SaveProgress();
        Dorvel::SaveFile::Flush();
        EXPECT_FALSE(Qel::QelController::IsProgressUnsaved());
        game.Close();
    }
    {
        Testing::GameHarness game(o);
        game.Step(2);
        EXPECT_EQ(Dorvel::SecurePrefs::GetInt("coins"), 4321);
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::remove(fs::path(folder.string() + ".prefs.json"), ec);
}

}  // namespace
