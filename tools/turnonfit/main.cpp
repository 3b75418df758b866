// turnonfit FILE...
// Plays each Turn On level file in a fresh game with its stroke and without, over its pinwheels' full
// power, and prints "<file> drawn=<power> bare=<power> max=<power>": how much power the answer gathers
// against none drawn, for setting the pinwheels' maxPower in tools/levelgen/turn_on_levels.py.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "app/GameApp.h"
#include "modes/turnon/TurnOnFlow.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/LevelReplay.h"
#include "tools/common/ToolSupport.h"

namespace {

constexpr const char* kUsage = "Usage: turnonfit FILE...\n";

float Gathered(const std::string& text, bool draw) {
    ToolSupport::ScratchFolder data("turnonfit");
    Waterline::GameOptions options;
    options.headless = true;
    options.render = false;
    options.dataDir = data.path().string();
    Waterline::GameApp app(options);
    Water::LevelReplay::Options replay;
    replay.gameClass = "turn_on";
    replay.drawHints = draw;
    replay.tutorialHints = false;
    replay.maxSimSeconds = 30;
    float most = 0;
    Water::LevelReplay::Run([&] {
        app.Step(1);
        auto* level = Water::LevelController::Instance();
        if (auto* rules = level ? dynamic_cast<Water::Flows::TurnOnFlow*>(level->flow()) : nullptr)
            most = std::max(most, rules->lastPower());
    }, text, replay);
    return most;
}

}  // namespace

int main(int argc, char** argv) {
    ToolSupport::Arguments args(argc, argv, kUsage);
    std::vector<std::string> files;
    while (args.Next()) files.push_back(args.Positional());
    if (args.stopped()) return args.exitCode();
    ToolSupport::QuietLog("turnonfit: ");
    ToolSupport::RestoreDefaultSignals();
    for (const std::string& file : files) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        std::printf("%s drawn=%.0f bare=%.0f\n", file.c_str(), Gathered(text.str(), true), Gathered(text.str(), false));
        std::fflush(stdout);
    }
    return 0;
}
