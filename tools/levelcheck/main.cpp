// levelcheck [--draw hints|none] [--class CLASS] FILE...
// Replays each level file headless and prints "<file> won|lost stars=<n> sim=<seconds>s drops=<n>";
// exits 1 when a level was lost while drawing its hints (2 for bad usage).
#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "puzzle/level/LevelReplay.h"

namespace {

int Usage() {
    std::fprintf(stderr, "Usage: levelcheck [--draw hints|none] [--class CLASS] FILE...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Water::LevelReplay::Options options;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--draw" && i + 1 < argc) {
            std::string v = argv[++i];
            if (v == "hints") options.drawHints = true;
            else if (v == "none") options.drawHints = false;
            else return Usage();
        } else if (a == "--class" && i + 1 < argc) {
            options.gameClass = argv[++i];
        } else if (a.rfind("--", 0) == 0) {
            return Usage();
        } else {
            files.push_back(a);
        }
    }
    if (files.empty()) return Usage();

    // A throw-away data folder: checking levels must not touch a player's save.
    std::filesystem::path data = std::filesystem::temp_directory_path() / ("levelcheck-" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    Waterline::GameOptions game;
    game.headless = true;
    game.render = false;
    game.dataDir = data.string();
    int exitCode = 0;
    {
    Waterline::GameApp app(game);
    auto step = [&app] { app.Step(1); };
    bool anyLostWithHints = false;
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::printf("%s lost stars=0 sim=0s drops=0\n", file.c_str());
            Engine::Log::Error("levelcheck: cannot read " + file);
            anyLostWithHints = anyLostWithHints || options.drawHints;
            continue;
        }
        std::stringstream text;
        text << in.rdbuf();
        Water::LevelReplay::Result r = Water::LevelReplay::Run(step, text.str(), options);
        std::printf("%s %s stars=%d sim=%.2fs drops=%d\n", file.c_str(), r.won ? "won" : "lost", r.stars, r.simSeconds,
                    r.dropsInGlass);
        if (!r.won && options.drawHints) anyLostWithHints = true;
    }
    exitCode = anyLostWithHints ? 1 : 0;
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    std::filesystem::remove(data.string() + ".prefs.json", ec);
    return exitCode;
}
