// levelcheck [--draw hints|none] [--class CLASS] [--jobs N] [--stroke-steps N] FILE...
// Replays each level file headless and prints "<file> won|lost stars=<n> sim=<seconds>s drops=<n>";
// exits 1 when a level was lost while drawing its hints (2 for bad usage).
// Several files are replayed in parallel, one worker process per core by default (--jobs N to choose):
// each worker is this program run on one file, so every replay starts from a fresh game and the lines
// come out in input order whatever the worker count. Replays that share one game one after another
// do not match fresh ones (a level can even flip from won to lost), so even --jobs 1 runs workers.
// --stroke-steps N draws each hint with N pointer moves (default 24): a level whose answer only wins at
// one sampling is too close to failing for a player's hand.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "puzzle/level/LevelReplay.h"
#include "tools/levelcheck/WorkerPool.h"

namespace {

int Usage() {
    std::fprintf(stderr, "Usage: levelcheck [--draw hints|none] [--class CLASS] [--jobs N] [--stroke-steps N] FILE...\n");
    return 2;
}

// Replays one file in this process.
int RunHere(const std::string& file, const Water::LevelReplay::Options& options) {
    // A throw-away data folder: checking levels must not touch a player's save.
    std::filesystem::path data = std::filesystem::temp_directory_path() / ("levelcheck-" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    Waterline::GameOptions game;
    game.headless = true;
    game.render = false;
    game.dataDir = data.string();
    bool anyLostWithHints = false;
    {
        Waterline::GameApp app(game);
        auto step = [&app] { app.Step(1); };
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::printf("%s lost stars=0 sim=0s drops=0\n", file.c_str());
            Engine::Log::Error("levelcheck: cannot read " + file);
            anyLostWithHints = options.drawHints;
        } else {
            std::stringstream text;
            text << in.rdbuf();
            Water::LevelReplay::Result r = Water::LevelReplay::Run(step, text.str(), options);
            std::printf("%s %s stars=%d sim=%.2fs drops=%d\n", file.c_str(), r.won ? "won" : "lost", r.stars,
                        r.simSeconds, r.dropsInGlass);
            std::fflush(stdout);
            if (!r.won && options.drawHints) anyLostWithHints = true;
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    std::filesystem::remove(data.string() + ".prefs.json", ec);
    return anyLostWithHints ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    Water::LevelReplay::Options options;
    std::vector<std::string> files;
    std::vector<std::string> passOn;  // the options every worker gets
    int jobs = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--draw" && i + 1 < argc) {
            std::string v = argv[++i];
            if (v == "hints") options.drawHints = true;
            else if (v == "none") options.drawHints = false;
            else return Usage();
            passOn.insert(passOn.end(), {a, v});
        } else if (a == "--class" && i + 1 < argc) {
            options.gameClass = argv[++i];
            passOn.insert(passOn.end(), {a, options.gameClass});
        } else if (a == "--stroke-steps" && i + 1 < argc) {
            std::string v = argv[++i];
            try {
                options.strokeSteps = std::stoi(v);
            } catch (...) {
                return Usage();
            }
            if (options.strokeSteps < 1 || options.strokeSteps > 1000) return Usage();
            passOn.insert(passOn.end(), {a, v});
        } else if (a == "--jobs" && i + 1 < argc) {
            try {
                jobs = std::stoi(argv[++i]);
            } catch (...) {
                return Usage();
            }
            if (jobs < 1) return Usage();
        } else if (a.rfind("--", 0) == 0) {
            return Usage();
        } else {
            files.push_back(a);
        }
    }
    if (files.empty()) return Usage();
    if (jobs == 0) jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (files.size() == 1) return RunHere(files.front(), options);

    ToolsLevelCheck::WorkerPool pool("/proc/self/exe", passOn, jobs);
    bool anyLostWithHints = false;
    for (const ToolsLevelCheck::WorkerPool::Outcome& o : pool.Run(files)) {
        if (o.exitCode == 0 && !o.output.empty()) {
            std::fputs(o.output.c_str(), stdout);
            continue;
        }
        if (o.exitCode == 1 && !o.output.empty()) {
            std::fputs(o.output.c_str(), stdout);
            anyLostWithHints = anyLostWithHints || options.drawHints;
            continue;
        }
        // A worker that crashed or printed nothing judged nothing: the level counts as lost.
        std::printf("%s lost stars=0 sim=0s drops=0\n", o.file.c_str());
        Engine::Log::Error("levelcheck: the replay of " + o.file + " ended abnormally (" + o.status + ")");
        anyLostWithHints = anyLostWithHints || options.drawHints;
    }
    std::fflush(stdout);
    return anyLostWithHints ? 1 : 0;
}
