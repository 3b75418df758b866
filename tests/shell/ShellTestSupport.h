#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "foundation/ui/PanelFade.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelDirectory.h"
#include "shell/MainController.h"
#include "tests/support/GameHarness.h"

namespace ShellTesting {

// Steps until the condition holds or the frame budget runs out.
template <class Pred>
bool StepUntil(Testing::GameHarness& game, Pred done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) game.Step();
    return done();
}

// A run that starts on the home screen (no level opened for it), quick to pass the ad service wait.
inline Testing::GameHarness::Options HomeRun(const std::string& dataDir = {}, bool render = false) {
    Testing::GameHarness::Options o = Testing::GameHarness::HomeScreen();
    o.render = render;
    o.dataDir = dataDir;
    o.settings["adMediationInitDelay"] = "0.1";
    return o;
}

inline bool FadeIdle() {
    Water::PanelFade* fade = Water::PanelFade::InstanceIfAlive();
    return !Water::PanelFade::isFading() && (!fade || !fade->overlay || !fade->overlay->activeSelf());
}

// The home screen is up: its canvas shows, its preloader is gone and no fade runs.
inline bool HomeShown() {
    auto* home = Water::MainController::Instance();
    return home && !home->isStarting() && home->canvas && home->canvas->activeSelf() && home->mainPreloader &&
           !home->mainPreloader->activeSelf() && FadeIdle();
}

inline bool LevelReady() {
    auto* g = Water::GameController::Instance();
    return g && g->isReady() && FadeIdle();
}

// A click in the middle of an interface object, as the mouse would make it.
inline void Click(Testing::GameHarness& game, Engine::GameObject* object) {
    auto* rect = object->GetComponent<Engine::UI::RectTransform>();
    Engine::Vec2 corners[4];
    rect->GetWorldCorners(corners);
    Engine::Vec2 middle = (corners[0] + corners[2]) * 0.5f;
    Engine::Input::InjectPointerDown(middle);
    game.Step();
    Engine::Input::InjectPointerUp(middle);
    game.Step();
}

inline void PressBack(Testing::GameHarness& game) {
    Engine::Input::InjectKeyDown(Engine::KeyCode::Escape);
    game.Step();
    Engine::Input::InjectKeyUp(Engine::KeyCode::Escape);
    game.Step();
}

// The home screen over a save in which main level 1 is won with three stars, so that the game does not
// go straight into a level. The data folder is named after the running test and removed afterwards.
class HomeAfterFirstWin {
public:
    explicit HomeAfterFirstWin(const std::string& prefix)
        : folder(std::filesystem::temp_directory_path() /
                 ("waterline-" + prefix + "-" + std::to_string(getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(folder);
        {
            Testing::GameHarness first(HomeRun(folder.string()));
            first.Step();
            auto& progress = Water::LevelDirectory::Instance()->progress();
            progress.CompleteLevel(1, 3, 0.0f);
            progress.ChooseLevel(2);
            first.Close();
        }
        harness = std::make_unique<Testing::GameHarness>(HomeRun(folder.string()));
    }
    ~HomeAfterFirstWin() {
        harness.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
        std::filesystem::remove(std::filesystem::path(folder.string() + ".prefs.json"), ec);
    }
    HomeAfterFirstWin(const HomeAfterFirstWin&) = delete;
    HomeAfterFirstWin& operator=(const HomeAfterFirstWin&) = delete;

    Testing::GameHarness& game() { return *harness; }

    std::filesystem::path folder;
    std::unique_ptr<Testing::GameHarness> harness;
};

}  // namespace ShellTesting
