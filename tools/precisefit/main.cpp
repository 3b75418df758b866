// precisefit [--glass N] [--from SECONDS] [--to SECONDS] [--step SECONDS]
// Pours one glass of the Precise run (default every glass) once per hold, each in a fresh game, and
// prints "glass=<n> hold=<seconds> won|lost" a line; then per glass the winning range and its middle,
// which tools/levelgen/precise_level.py takes as the level's answer. Exit code 0.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "modes/precise/PreciseFlow.h"
#include "engine/core/SceneManager.h"
#include "foundation/ui/PanelFade.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/LevelDirectory.h"
#include "puzzle/level/ReplayAnswer.h"
#include "tools/common/ToolSupport.h"

namespace {

constexpr const char* kUsage =
    "Usage: precisefit [--glass N] [--from SECONDS] [--to SECONDS] [--step SECONDS]\n"
    "  --glass N        only this glass (default every glass of the run)\n"
    "  --from SECONDS   shortest hold tried (default 0.3)\n"
    "  --to SECONDS     longest hold tried (default 4)\n"
    "  --step SECONDS   between two holds (default 0.05)\n";

// Pours glass `glass` once, holding the press `seconds`; true when the glass was won.
bool Pour(const std::string& level, int glass, float seconds) {
    // Each call builds a whole game of its own on a scratch data folder, so the stars of one pour
    // cannot count for the next. The folder is declared before the app and therefore destroyed
    // after it.
    ToolSupport::ScratchFolder data("precisefit");
    Waterline::GameOptions options;
    options.headless = true;
    options.render = false;
    options.dataDir = data.path().string();
    Waterline::GameApp app(options);
    auto step = [&app] { app.Step(1); };
    for (int i = 0; i < 30 && Engine::SceneManager::IsLoadPending(); ++i) step();
    // These are static and outlive the app, so they are set again for every pour, and before the
    // scene that plays them is loaded.
    Water::Flows::PreciseFlow::currentLevel = glass;
    Water::Flows::PreciseFlow::ResetLives();
    Water::GameController::SetGameInfo("precise", 1);
    Water::GameController::SetLevelTextOverride(level, "precise level 1");
    Engine::SceneManager::LoadScene(Water::GameController::kSceneName, Engine::LoadSceneMode::Single);
    // Waits at most 120 frames for a ready controller with the fade gone. Running out of frames is
    // not a loss in itself; only a missing controller returns false below.
    for (int i = 0; i < 120; ++i) {
        step();
        auto* game = Water::GameController::Instance();
        if (game && game->isReady() && !Water::PanelFade::isFading()) break;
    }
    Engine::WeakRef<Water::GameController> attempt(Water::GameController::Instance());
    if (!attempt) return false;
    // The wait goes on only while this same attempt exists and is not retrying. The weak reference
    // is tested first because the controller may be gone by then.
    Water::ReplayContext context{step, [attempt] { return attempt && !attempt->IsRetrying(); }, Water::LevelController::Instance(), 24};
    // The hold is counted in whole frames at 60 a second and lasts at least one: 0.3 s is 18
    // frames, and the default step of 0.05 s adds 3. Steps under a frame can repeat a pour: 0.31 s
    // and 0.32 s both round to 19.
    Water::ReplayPointer::Tap(context, {0, -2.5f}, std::max(1, static_cast<int>(std::lround(seconds * 60))));
    Water::ReplayPointer::Wait(context, 60 * 30);
    // The win is read from the saved progress: glass 3 counts as won once the level holds 3 stars
    // or more.
    return Water::LevelDirectory::Instance()->progress().GetLevelStars("precise", 1) >= glass;
}

}  // namespace

int main(int argc, char** argv) {
    ToolSupport::Arguments args(argc, argv, kUsage);
    // 0 means every glass.
    long long only = 0;
    double from = 0.3, to = 4, step = 0.05;
    while (args.Next()) {
        if (args.Is("--glass")) only = args.Integer(1, 100);
        else if (args.Is("--from")) from = args.Number(0.02, 60);
        else if (args.Is("--to")) to = args.Number(0.02, 60);
        else if (args.Is("--step")) step = args.Number(0.01, 10);
        else return args.Fail("unknown argument " + args.Positional());
    }
    if (args.stopped()) return args.exitCode();
    ToolSupport::QuietLog("precisefit: ");
    ToolSupport::RestoreDefaultSignals();
    std::ifstream in(std::string(WATERLINE_RESOURCE_DIR) + "/Levels/precise/level_1.txt");
    std::stringstream text;
    text << in.rdbuf();
    std::ifstream countFile(std::string(WATERLINE_RESOURCE_DIR) + "/Levels/precise/count.txt");
    int count = 0;
    countFile >> count;
    for (int glass = 1; glass <= count; ++glass) {
        if (only && glass != only) continue;
        std::vector<float> wins;
        // The small slack keeps the last hold in spite of the rounding that repeated adding builds
        // up; the defaults try 75 holds, 0.30 to 4.00.
        for (double hold = from; hold <= to + 1e-6; hold += step) {
            const bool won = Pour(text.str(), glass, static_cast<float>(hold));
            std::printf("glass=%d hold=%.2f %s\n", glass, hold, won ? "won" : "lost");
            std::fflush(stdout);
            if (won) wins.push_back(static_cast<float>(hold));
        }
        // Only the first and last winning holds enter the summary: wins at 1.00, 1.05 and 1.10
        // print the middle 1.05.
        if (wins.empty()) std::printf("glass=%d no hold wins\n", glass);
        else std::printf("glass=%d wins %.2f..%.2f middle=%.2f\n", glass, wins.front(), wins.back(), (wins.front() + wins.back()) / 2);
    }
    return 0;
}
