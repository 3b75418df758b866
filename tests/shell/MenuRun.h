#pragma once
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/SceneManager.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"
#include "shell/NewMenuController.h"
#include "tests/shell/ShellTestSupport.h"

namespace ShellTesting {

inline bool Loaded(const char* scene) { return Engine::SceneManager::GetSceneByName(scene) != nullptr; }

// A run with the menu over the level ("HomeScreen" forced to 1 in the save) on a data folder of its
// own, prepared by a first run; the second run starts on the home screen as a player's would.
class MenuRun {
public:
    explicit MenuRun(std::function<void()> prepare = {}, std::map<std::string, std::string> settings = {})
        : folder(std::filesystem::temp_directory_path() /
                 ("waterline-menu-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(folder);
        {
            Testing::GameHarness first(HomeRun(folder.string()));
            first.Step();
            Dorvel::RemoteVars::ForceSet("HomeScreen", std::int32_t{1});
            if (prepare) prepare();
            first.Close();
        }
        Boot(std::move(settings));
    }
    ~MenuRun() {
        harness.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        std::filesystem::remove(std::filesystem::path(folder.string() + ".prefs.json"), ec);
    }
    void Boot(std::map<std::string, std::string> settings = {}) {
        if (harness) harness->Close();
        harness.reset();
        Testing::GameHarness::Options options = HomeRun(folder.string());
        for (auto& [k, v] : settings) options.settings[k] = v;
        harness = std::make_unique<Testing::GameHarness>(options);
        EXPECT_TRUE(StepUntil(game(), [] { return Water::NewMenuController::Instance() && LevelReady(); }, 60 * 20));
    }
    Testing::GameHarness& game() { return *harness; }
    Water::NewMenuController& menu() { return *Water::NewMenuController::Instance(); }

    std::filesystem::path folder;
    std::unique_ptr<Testing::GameHarness> harness;
};

inline void WinMainLevels(int through) {
    auto& progress = Water::LevelDirectory::Instance()->progress();
    for (int level = 1; level <= through; ++level) progress.CompleteLevel(level, 3, 0.0f);
    progress.ChooseLevel(through + 1);
    Dorvel::SecurePrefs::SetBool("rate", true);  // no review popup unless a test asks for it
}

}  // namespace ShellTesting
