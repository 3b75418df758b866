// levelcheck [--draw hints|none] [--class CLASS] [--jobs N] [--stroke-steps N] [--timeout SECONDS] [--no-tutorial] FILE...
// Replays each level file headless and prints "<file> won|lost stars=<n> sim=<seconds>s drops=<n>";
// a lost line ends with the reason in brackets (the level failed or timed out, it holds no glass or
// no pipe, the file is empty, a folder or unreadable, the worker crashed or ran out of time).
// Exits 1 when a level was lost while drawing its hints (2 for bad usage, 0 for --help).
// Several files are replayed in parallel, one worker process per core by default (--jobs N to choose):
// each worker is this program run on one file, so every replay starts from a fresh game and the lines
// come out in input order whatever the worker count. Replays that share one game one after another
// do not match fresh ones (a level can even flip from won to lost), so even --jobs 1 runs workers.
// A worker gets SECONDS of wall time (default 300) before it is stopped and its level counted lost.
// --stroke-steps N draws each hint with N pointer moves (default 24): a level whose answer only wins at
// one sampling is too close to failing for a player's hand.
// Every level is replayed as a tutorial level, whose first stroke across a shown hint becomes the hint's
// own line; --no-tutorial takes the shown hints away first, so that no-draw zones and pieces cut every
// stroke as they cut a player's.
// --class CLASS (not main) with no file named proves that class's own levels (for boss and challenge the
// main files the boss tunables and the challenge ladder name, for the others the files its count file
// numbers): each is replayed by its answer (the hints drawn, or what the class's registered replay
// answer plays, see puzzle/level/ReplayAnswer.h) and then without it,
// the second pass's lines end with "[no drawing]", and the exit code is 1 when an answer lost or a level
// was won without drawing.
// Error lines on standard error name the file they are about; the game's start-up information is left out.
#include <algorithm>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "puzzle/level/LevelCatalog.h"
#include "puzzle/level/LevelReplay.h"
#include "tools/common/ToolSupport.h"
#include "tools/levelcheck/WorkerPool.h"

namespace {

constexpr const char* kUsage =
    "Usage: levelcheck [--draw hints|none] [--class CLASS] [--jobs N] [--stroke-steps N] [--timeout SECONDS]\n"
    "                  [--no-tutorial] FILE...\n"
    "  --draw hints|none  draw the level's hint drawings (default) or nothing\n"
    "  --class CLASS      game class whose rules judge the level (default main); any other class\n"
    "                     without files proves every level of that class, answered and not\n"
    "  --jobs N           worker processes at a time (default one per core)\n"
    "  --stroke-steps N   pointer moves per hint stroke, 1 to 1000 (default 24)\n"
    "  --timeout SECONDS  wall time one worker may take before it is stopped (default 300)\n"
    "  --no-tutorial      no shown hint turns the first stroke into the hint's line\n";

void PrintLost(const std::string& file, const std::string& why) {
    std::printf("%s lost stars=0 sim=0s drops=0 (%s)\n", file.c_str(), why.c_str());
}

// Replays one file in this process.
int RunHere(const std::string& file, Water::LevelReplay::Options options) {
    ToolSupport::QuietLog(file + ": ");
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        PrintLost(file, "a folder, not a level file");
        return options.drawHints ? 1 : 0;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        PrintLost(file, "the file cannot be read");
        return options.drawHints ? 1 : 0;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (text.str().empty()) {
        PrintLost(file, "the file is empty");
        return options.drawHints ? 1 : 0;
    }
    // A throw-away data folder: checking levels must not touch a player's save. The pool removes
    // it when this worker dies before it could.
    ToolSupport::ScratchFolder data("levelcheck");
    Waterline::GameOptions game;
    game.headless = true;
    game.render = false;
    game.dataDir = data.path().string();
    bool lostWithHints = false;
    {
        Waterline::GameApp app(game);
        ToolSupport::RestoreDefaultSignals();
        auto step = [&app] { app.Step(1); };
        options.sourceName = file;
        Water::LevelReplay::Result r = Water::LevelReplay::Run(step, text.str(), options);
        if (r.won)
            std::printf("%s won stars=%d sim=%.2fs drops=%d\n", file.c_str(), r.stars, r.simSeconds, r.dropsInGlass);
        else
            std::printf("%s lost stars=%d sim=%.2fs drops=%d (%s)\n", file.c_str(), r.stars, r.simSeconds, r.dropsInGlass,
                        r.why.c_str());
        std::fflush(stdout);
        lostWithHints = !r.won && options.drawHints;
    }
    return lostWithHints ? 1 : 0;
}

// The level files a class plays, in its level order, by the shipped tunable defaults.
std::vector<std::string> ClassLevelFiles(const std::string& gameClass) {
    Water::LevelCatalog catalog;
    catalog.LoadListAssets();
    catalog.ValidateMainLevelList(Water::LevelListTunables{});
    const int count = gameClass == "boss"        ? static_cast<int>(Water::LevelListTunables{}.bossLevels.size())
                      : gameClass == "challenge" ? catalog.TotalChallengeLevels()
                      // A Precise run is one level played with as many glasses as its count file says.
                      : gameClass == "precise" ? 1
                                               : catalog.GetLevelCount(gameClass);
    std::vector<std::string> files;
    for (int n = 1; n <= count; ++n) {
        auto path = catalog.LevelPath(gameClass, n);
        auto file = path ? Engine::Resources::Find(*path, {".txt"}) : std::nullopt;
        if (file) files.push_back(file->string());
        else Engine::Log::Error("levelcheck: " + gameClass + " level " + std::to_string(n) + " has no level file");
    }
    return files;
}

// Both passes over a class's levels; 0 when every answer won and nothing was won without drawing.
int ProveClass(const std::vector<std::string>& files, std::vector<std::string> passOn, int jobs, int timeout) {
    bool failed = false;
    for (bool draw : {true, false}) {
        std::vector<std::string> options = passOn;
        options.insert(options.end(), {"--draw", draw ? "hints" : "none"});
        ToolsLevelCheck::WorkerPool pool("/proc/self/exe", options, jobs, timeout);
        for (const ToolsLevelCheck::WorkerPool::Outcome& o : pool.Run(files)) {
            std::string line = o.output;
            if ((o.exitCode != 0 && o.exitCode != 1) || line.empty()) {
                line = o.file + " lost stars=0 sim=0s drops=0 (the replay ended abnormally: " + o.status + ")\n";
                if (draw) failed = true;
            }
            const bool won = line.find(" won ") != std::string::npos;
            if (won != draw) failed = true;
            if (!draw && !line.empty() && line.back() == '\n') line.insert(line.size() - 1, " [no drawing]");
            std::fputs(line.c_str(), stdout);
        }
    }
    std::fflush(stdout);
    return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    ToolSupport::QuietLog();
    Water::LevelReplay::Options options;
    std::vector<std::string> files;
    std::vector<std::string> passOn;  // the options every worker gets
    long long jobs = 0, timeout = 300;
    ToolSupport::Arguments args(argc, argv, kUsage);
    while (args.Next()) {
        if (args.Is("--draw")) {
            std::string v = args.Value();
            if (v == "hints") options.drawHints = true;
            else if (v == "none") options.drawHints = false;
            else if (!args.stopped()) args.Fail("--draw takes hints or none, not \"" + v + "\"");
            passOn.insert(passOn.end(), {"--draw", v});
        } else if (args.Is("--class")) {
            options.gameClass = args.Value();
            passOn.insert(passOn.end(), {"--class", options.gameClass});
        } else if (args.Is("--stroke-steps")) {
            options.strokeSteps = static_cast<int>(args.Integer(1, 1000));
            passOn.insert(passOn.end(), {"--stroke-steps", std::to_string(options.strokeSteps)});
        } else if (args.Is("--no-tutorial")) {
            options.tutorialHints = false;
            passOn.push_back("--no-tutorial");
        } else if (args.Is("--jobs")) {
            jobs = args.Integer(1, 1024);
        } else if (args.Is("--timeout")) {
            timeout = args.Integer(1, 86400);
        } else {
            files.push_back(args.Positional());
        }
    }
    if (args.stopped()) return args.exitCode();
    if (jobs == 0) jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (files.empty() && options.gameClass != "main") {
        std::vector<std::string> classFiles = ClassLevelFiles(options.gameClass);
        if (classFiles.empty()) return 1;
        std::vector<std::string> classOptions;
        for (std::size_t i = 0; i < passOn.size(); ++i) {
            if (passOn[i] == "--draw") {
                ++i;  // each pass chooses its own
                continue;
            }
            classOptions.push_back(passOn[i]);
        }
        return ProveClass(classFiles, classOptions, static_cast<int>(jobs), static_cast<int>(timeout));
    }
    if (files.empty()) return args.Fail("no level files given");
    if (jobs == 1 && files.size() == 1 && std::getenv("LEVELCHECK_WORKER")) return RunHere(files.front(), options);

    ToolsLevelCheck::WorkerPool pool("/proc/self/exe", passOn, static_cast<int>(jobs), static_cast<int>(timeout));
    bool anyLostWithHints = false;
    for (const ToolsLevelCheck::WorkerPool::Outcome& o : pool.Run(files)) {
        if ((o.exitCode == 0 || o.exitCode == 1) && !o.output.empty()) {
            std::fputs(o.output.c_str(), stdout);
            if (o.exitCode == 1) anyLostWithHints = anyLostWithHints || options.drawHints;
            continue;
        }
        // A worker that crashed, ran out of time or printed nothing judged nothing: the level counts as lost.
        PrintLost(o.file, "the replay ended abnormally: " + o.status);
        Engine::Log::Error("levelcheck: the replay of " + o.file + " ended abnormally (" + o.status + ")");
        anyLostWithHints = anyLostWithHints || options.drawHints;
    }
    std::fflush(stdout);
    return anyLostWithHints ? 1 : 0;
}
