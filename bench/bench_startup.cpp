// Start-up to the first frame of the home screen: the binary's game object is made (window-less,
// software rendering at 540x960, as the headless game runs) and frames are run until the home scene is
// loaded and one frame of it has been drawn. Two cases: a first launch over an empty data folder and a
// returning player (a folder with a save). The first run of the process is shown on its own (cold: pictures,
// fonts and templates are read from disk); minimum and median of the 9 runs after it.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Platform.h"
#include "shell/MainController.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRuns = 9;

double StartOnce(const fs::path& folder) {
    auto t0 = std::chrono::steady_clock::now();
    Waterline::GameOptions options;
    options.headless = true;
    options.dataDir = folder.string();
    Waterline::GameApp app(options);
    // The frame that loads "Main" builds the home screen; the next one draws it.
    while (!Water::MainController::Instance()) app.Step();
    app.Step();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (auto* input = app.runtime().system<Engine::InputSystem>()) input->Close();
    app.runtime().SendQuit();
    return ms;
}

void Report(const char* what, bool keepSave) {
    fs::path folder = fs::temp_directory_path() / ("waterline-bench-startup-" + std::to_string(getpid()));
    std::vector<double> ms;
    double cold = 0;
    for (int i = 0; i <= kRuns; ++i) {
        if (!keepSave || i == 0) fs::remove_all(folder);
        double t = StartOnce(folder);
        Engine::Input::Reset();
        if (i > 0) ms.push_back(t);  // the first run warms the caches
        else cold = t;
    }
    std::sort(ms.begin(), ms.end());
    std::printf("%-28s cold %7.1f ms   warm min %7.1f ms   median %7.1f ms\n", what, cold, ms.front(), ms[ms.size() / 2]);
    fs::remove_all(folder);
    fs::remove(fs::path(folder.string() + ".prefs.json"));
}

}  // namespace

int main() {
    Report("first launch (empty folder)", false);
    Report("returning player", true);
    return 0;
}
