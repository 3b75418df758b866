/*
 * Boots the game in this process over a data folder and drives it frame by frame. The folder and
 * its settings.json must be in place before the GameApp is constructed, so the constructor
 * prepares both first. Tap finds an object through the current UiSystem and feeds pointer events
 * to the static Engine::Input, which Close and the destructor reset so that nothing carries over
 * to the next harness.
 */
#include "tests/support/GameHarness.h"

#include <unistd.h>

#include <fstream>

#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"
#include "engine/resources/Json.h"
#include "engine/ui/UiSystem.h"

namespace Testing {
namespace fs = std::filesystem;

GameHarness::GameHarness() : GameHarness(Options{}) {}

GameHarness::GameHarness(Options options) {
    static int counter = 0;
    if (options.dataDir.empty()) {
        // The process id separates test processes running side by side and the counter separates
        // harnesses within one: the second in process 812 gets "waterline-test-812-2". A folder
        // left by an earlier process with the same id is cleared first.
        dataDir_ = fs::temp_directory_path() /
                   ("waterline-test-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
        fs::remove_all(dataDir_);
        fs::create_directories(dataDir_);
        ownsFolder_ = true;
    } else {
        dataDir_ = options.dataDir;
    }
    if (!options.settings.empty()) {
        Engine::Json overrides(options.settings);
        std::ofstream(dataDir_ / "settings.json") << overrides.dump();
    }
    Waterline::GameOptions game;
    game.headless = true;
    game.render = options.render;
    game.dataDir = dataDir_.string();
    game.firstScene = options.firstScene;
    game.playClass = options.play;
    game.playLevel = options.playLevel;
    game.width = options.width;
    game.height = options.height;
    app_ = std::make_unique<Waterline::GameApp>(game);
}

void GameHarness::Close() {
    // A second call does nothing. After the first, app_ is null, so app() and Step() must not be
    // used again.
    if (!app_) return;
    if (auto* input = app_->runtime().system<Engine::InputSystem>()) input->Close();
    app_->runtime().SendQuit();
    app_.reset();
    Engine::Input::Reset();
}

GameHarness::~GameHarness() {
    app_.reset();
    Engine::Input::Reset();
    Engine::Platform::SetDataDirOption("");
    if (ownsFolder_) {
        // The error_code overloads report failure without throwing, which a destructor must not
        // do.
        std::error_code ec;
        fs::remove_all(dataDir_, ec);
        // The device preferences live beside the data folder.
        fs::remove(fs::path(dataDir_.string() + ".prefs.json"), ec);
    }
}

}  // namespace Testing

namespace Testing {

std::optional<Engine::Vec2> GameHarness::CentreOf(const std::string& name) const {
    auto* ui = Engine::UI::UiSystem::Current();
    return ui ? ui->CentreOf(name) : std::nullopt;
}

bool GameHarness::Tap(const std::string& name) {
    std::optional<Engine::Vec2> at = CentreOf(name);
    if (!at) return false;
    // The press and the release each get a frame of their own, both at the point found before the
    // first one.
    Engine::Input::InjectPointerDown(*at);
    Step();
    Engine::Input::InjectPointerUp(*at);
    Step();
    return true;
}

}  // namespace Testing
