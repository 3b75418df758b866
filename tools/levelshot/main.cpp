// levelshot [--out DIR] [--seconds S] [--tutorial] [--class CLASS] FILE...
// Plays each level file headless by its own hint drawings, drawn as a player draws them, and writes
// three screenshots per level: <name>-before.png (built, nothing drawn), <name>-pouring.png (1.5 s
// after the water starts) and <name>-end.png (won, or where the replay stopped after S simulated
// seconds). Prints "<file> won|lost sim=<s>s" per level. --tutorial plays the level as the first main
// level, whose first stroke across a shown hint becomes the hint's line. With LEVELSHOT_TRACE set it
// also prints the drops and the glasses' volume every simulated second.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/LevelReplay.h"
#include "puzzle/water/Glass.h"
#include "puzzle/water/WaterDrop.h"
#include "tools/common/ToolSupport.h"

namespace {

constexpr const char* kUsage =
    "Usage: levelshot [--out DIR] [--seconds S] [--tutorial] [--class CLASS] FILE...\n"
    "  --out DIR      folder for the screenshots (default .)\n"
    "  --seconds S    simulated seconds before the end shot of a level not yet won (default 40)\n"
    "  --tutorial     play the level as the tutorial level: a stroke across a shown hint becomes its line\n"
    "  --class CLASS  game class whose rules and answer play the level (default main)\n";

constexpr int kPouringFrames = 90;  // 1.5 s after the water starts

// Takes the "before" and "pouring" shots as the replay steps the game.
class ShotTaker {
public:
    ShotTaker(Waterline::GameApp& app, std::filesystem::path stem) : app_(app), stem_(std::move(stem)) {}

    void Step() {
        app_.Step(1);
        auto* game = Water::GameController::Instance();
        auto* level = Water::LevelController::Instance();
        if (!game || !game->isReady() || !level) return;
        if (!before_) {
            before_ = true;
            Save("before");
        }
        if (!level->isSimulated()) return;
        if (simulated_ == 0) start_ = Engine::Time::time();
        if (++simulated_ == kPouringFrames) Save("pouring");
        if (std::getenv("LEVELSHOT_TRACE") && simulated_ % 60 == 0) {
            std::printf("t %.1f drops %d", Engine::Time::time() - start_, Water::WaterDrop::Count());
            for (auto* g : Engine::FindObjectsOfType<Water::Items::Glass>()) std::printf(" glass %.2f", g->Volume());
            std::printf("\n");
        }
    }

    void Save(const char* what) { app_.SaveScreenshot(stem_.string() + "-" + what + ".png"); }
    bool pouringTaken() const { return simulated_ >= kPouringFrames; }

private:
    Waterline::GameApp& app_;
    std::filesystem::path stem_;
    bool before_ = false;
    int simulated_ = 0;
    double start_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out = ".";
    Water::LevelReplay::Options options;
    options.maxSimSeconds = 40;
    options.tutorialHints = false;
    std::vector<std::string> files;
    ToolSupport::Arguments args(argc, argv, kUsage);
    while (args.Next()) {
        if (args.Is("--out")) out = args.Value();
        else if (args.Is("--seconds")) options.maxSimSeconds = static_cast<float>(args.Number(0, 3600));
        else if (args.Is("--tutorial")) options.tutorialHints = true;
        else if (args.Is("--class")) options.gameClass = args.Value();
        else files.push_back(args.Positional());
    }
    if (args.stopped()) return args.exitCode();
    if (files.empty()) return args.Fail("no level files given");
    ToolSupport::QuietLog();
    std::filesystem::create_directories(out);
    bool allWon = true;
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::error_code ec;
        if (!in || std::filesystem::is_directory(file, ec)) {
            std::printf("%s not built (the file cannot be read)\n", file.c_str());
            allWon = false;
            continue;
        }
        std::stringstream text;
        text << in.rdbuf();
        // A fresh game and data folder for each level, as levelcheck plays them: a level replayed after
        // another in one game can turn out otherwise (a belt level was lost so).
        ToolSupport::ScratchFolder data("levelshot");
        Waterline::GameOptions game;
        game.headless = true;
        game.dataDir = data.path().string();
        Waterline::GameApp app(game);
        ToolSupport::RestoreDefaultSignals();
        app.Step(60);  // the app's own start-up (first scene, services) before the level loads over it
        ShotTaker shots(app, out / std::filesystem::path(file).stem());
        options.sourceName = file;
        Water::LevelReplay::Result r = Water::LevelReplay::Run([&shots] { shots.Step(); }, text.str(), options);
        if (!r.built) {
            std::printf("%s not built (%s)\n", file.c_str(), r.why.c_str());
            allWon = false;
            continue;
        }
        if (!shots.pouringTaken()) shots.Save("pouring");
        if (r.won) app.Step(30);  // the glasses' smiles and the first of the result
        shots.Save("end");
        std::printf("%s %s sim=%.2fs\n", file.c_str(), r.won ? "won" : "lost", r.simSeconds);
        allWon = allWon && r.won;
    }
    return allWon ? 0 : 1;
}
