// flipfit DX DY [DX DY ...]
// Plays flip level 1 with each given swipe (world units from a press under the glass) in a fresh game
// and prints "swipe=<dx>,<dy> turned=<degrees> score=<points> lost=<0|1>" a line, for choosing the
// level's answer in tools/levelgen/flip_level.py. Exit code 0.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "modes/flip/FlipFlow.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/water/Glass.h"
#include "puzzle/level/LevelReplay.h"
#include "tools/common/ToolSupport.h"

namespace {

// Tries candidate swipes one pair at a time. The level text is read once, and for each pair
// WithSwipe writes the swipe into a copy of it, which LevelReplay then plays through a GameApp
// made for that pair. The step callback advances the app and watches the flip flow through
// LevelController, so the result line has to be printed while that app is still alive.
constexpr const char* kUsage = "Usage: flipfit [--shots DIR] [--repeat N] DX DY [DX DY ...]\n";

// The level with its answer replaced by `repeat` times the swipe.
std::string WithSwipe(const std::string& level, float dx, float dy, int repeat) {
    // The bar in the end mark matters: a hint itself ends in "]}", but a comma or bracket follows
    // there. Text without both marks comes back unchanged.
    const std::string key = "\"hints\":[";
    const std::size_t start = level.find(key);
    const std::size_t end = level.find("]}|", start);
    if (start == std::string::npos || end == std::string::npos) return level;
    char hint[200];
    std::snprintf(hint, sizeof hint, "{\"position\":{\"x\":0,\"y\":-2,\"z\":0},\"rotation\":0,\"points\":[{\"x\":0,\"y\":0},{\"x\":%.3f,\"y\":%.3f}]}",
                  dx, dy);
    std::string hints = hint;
    for (int i = 1; i < repeat; ++i) hints += std::string(",") + hint;
    // The tail resumes at the "}" after the old closing bracket, so the bracket is added back by
    // hand. With repeat 3 the list holds three equal hints parted by two commas.
    return level.substr(0, start + key.size()) + hints + "]" + level.substr(end + 1);
}

}  // namespace

int main(int argc, char** argv) {
    ToolSupport::Arguments args(argc, argv, kUsage);
    std::vector<float> numbers;
    std::string shots;  // --shots DIR: a picture every 6 frames of the first swipe
    int repeat = 1;     // --repeat N: each swipe N times in a row
    while (args.Next()) {
        if (args.Is("--shots")) shots = args.Value();
        else if (args.Is("--repeat")) repeat = static_cast<int>(args.Integer(1, 20));
        else numbers.push_back(static_cast<float>(std::atof(args.Positional().c_str())));
    }
    if (args.stopped()) return args.exitCode();
    ToolSupport::QuietLog("flipfit: ");
    ToolSupport::RestoreDefaultSignals();
    std::ifstream in(std::string(WATERLINE_RESOURCE_DIR) + "/Levels/flip/level_1.txt");
    std::stringstream text;
    text << in.rdbuf();
    // Numbers are taken in pairs: five of them give two swipes and the fifth is not used.
    for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) {
        // Declared before the app, so the folder outlives the game that uses it.
        ToolSupport::ScratchFolder data("flipfit");
        Waterline::GameOptions options;
        options.headless = true;
        options.render = !shots.empty() && i == 0;
        options.width = 540;
        options.height = 960;
        options.dataDir = data.path().string();
        Waterline::GameApp app(options);
        Water::LevelReplay::Options replay;
        replay.gameClass = "flip";
        // Repeated swipes need more time: three get 18 simulated seconds.
        replay.maxSimSeconds = 6.0f * repeat;
        float turned = 0;
        int frame = 0;
        const auto result = Water::LevelReplay::Run([&] {
            app.Step(1);
            // Pictures come at frames 6, 12 and so on to 396. Adding 1000 keeps the names equally
            // long, f1006 to f1396, so they sort in order.
            if (options.render && ++frame % 6 == 0 && frame < 400)
                app.SaveScreenshot(shots + "/f" + std::to_string(1000 + frame) + ".png");
            auto* level = Water::LevelController::Instance();
            if (auto* rules = level ? dynamic_cast<Water::Flows::FlipFlow*>(level->flow()) : nullptr)
            {
                // Keeps the largest rotation seen after a step, not the last one; it starts at 0
                // and cannot go below.
                turned = std::max(turned, rules->rotation());
                if (std::getenv("FLIPFIT_TRACE") && rules->glass() && rules->glass()->rb())
                    std::printf("  t=%.2f y=%.2f rot=%.0f w=%.0f turned=%.0f excited=%d\n", Engine::Time::time(), rules->glass()->rb()->position().y,
                                rules->glass()->rb()->rotation(), rules->glass()->rb()->angularVelocity(), rules->rotation(), rules->glass()->IsExcited());
            }
        }, WithSwipe(text.str(), numbers[i], numbers[i + 1], repeat), replay);
        auto* level = Water::LevelController::Instance();
        auto* rules = level ? dynamic_cast<Water::Flows::FlipFlow*>(level->flow()) : nullptr;
        // Without a flip flow the line shows score -1 and lost 1.
        std::printf("swipe=%.2f,%.2f turned=%.0f score=%d lost=%d %s\n", numbers[i], numbers[i + 1], turned,
                    rules ? rules->score().Value() : -1, rules ? rules->isLosing() : 1, result.won ? "won" : "");
        std::fflush(stdout);
    }
    return 0;
}
