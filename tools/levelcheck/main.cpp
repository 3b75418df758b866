// levelcheck [--draw hints|none] [--class CLASS] [--jobs N] [--stroke-steps N] [--timeout SECONDS] [--no-tutorial]
//            [--fresh | --compare-fresh] FILE...
// Replays each level file headless and prints "<file> won|lost stars=<n> sim=<seconds>s drops=<n>";
// a lost line ends with the reason in brackets (the level failed or timed out, it holds no glass or
// no pipe, the file is empty, a folder or unreadable, the worker crashed or ran out of time).
// Exits 1 when a level was lost while drawing its hints (2 for bad usage, 0 for --help).
// Several files are replayed in parallel, one worker process per core by default (--jobs N to choose):
// each worker is this program run on every N-th file, booting the game once and playing its files one
// after another in it, as a player plays levels; the lines come out in input order. A level plays the
// same whatever was played before it, so the lines do not depend on the worker count; --fresh plays
// every file in a game of its own instead, and --compare-fresh plays the files both ways and fails
// (with a "differs after another level" line) where a level's line is not the same.
// A worker gets SECONDS of wall time (default 300) for each file before it is stopped and that level
// counted lost; a new worker takes the rest of its files.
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
#include "tools/levelcheck/CheckSession.h"
#include "tools/levelcheck/WorkerPool.h"

namespace {

constexpr const char* kUsage =
    "Usage: levelcheck [--draw hints|none] [--class CLASS] [--jobs N] [--stroke-steps N] [--timeout SECONDS]\n"
    "                  [--no-tutorial] [--fresh | --compare-fresh] FILE...\n"
    "  --draw hints|none  draw the level's hint drawings (default) or nothing\n"
    "  --class CLASS      game class whose rules judge the level (default main); any other class\n"
    "                     without files proves every level of that class, answered and not\n"
    "  --jobs N           worker processes at a time (default one per core)\n"
    "  --stroke-steps N   pointer moves per hint stroke, 1 to 1000 (default 24)\n"
    "  --timeout SECONDS  wall time one worker may take before it is stopped (default 300)\n"
    "  --no-tutorial      no shown hint turns the first stroke into the hint's line\n"
    "  --fresh            every file in a game of its own (default: one game per worker)\n"
    "  --compare-fresh    also replay every file in a game of its own and fail where that differs\n";

// A worker: replays its files one after another in one game, a line each as it finishes it.
int RunHere(const std::vector<std::string>& files, const Water::LevelReplay::Options& options) {
    bool lostWithHints = false;
    ToolsLevelCheck::CheckSession session;
    for (const std::string& file : files) {
        ToolsLevelCheck::CheckSession::Line line = session.Play(file, options);
        std::printf("%s\n", line.text.c_str());
        std::fflush(stdout);
        lostWithHints = lostWithHints || (!line.won && options.drawHints);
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

// One line per file ("... won|lost ...", no newline), in the order of `files`: each file in a game of
// its own (OneFileEach) or one game per worker (Batched). A worker that crashed, ran out of time or
// printed nothing judged nothing: its level counts as lost, with the reason.
std::vector<std::string> ReplayAll(const std::vector<std::string>& files, const std::vector<std::string>& passOn, int jobs,
                                   int timeout, ToolsLevelCheck::WorkerPool::Mode mode) {
    ToolsLevelCheck::WorkerPool pool("/proc/self/exe", passOn, jobs, timeout, mode);
    std::vector<std::string> lines;
    for (const ToolsLevelCheck::WorkerPool::Outcome& o : pool.Run(files)) {
        std::string line = o.output;
        while (!line.empty() && line.back() == '\n') line.pop_back();
        if ((o.exitCode != 0 && o.exitCode != 1) || line.empty()) {
            line = ToolsLevelCheck::CheckSession::Lost(o.file, "the replay ended abnormally: " + o.status).text;
            Engine::Log::Error("levelcheck: the replay of " + o.file + " ended abnormally (" + o.status + ")");
        }
        lines.push_back(line);
    }
    return lines;
}

bool IsWon(const std::string& line) { return line.find(" won ") != std::string::npos; }

// Both passes over a class's levels; 0 when every answer won and nothing was won without drawing.
int ProveClass(const std::vector<std::string>& files, std::vector<std::string> passOn, int jobs, int timeout) {
    bool failed = false;
    for (bool draw : {true, false}) {
        std::vector<std::string> options = passOn;
        options.insert(options.end(), {"--draw", draw ? "hints" : "none"});
        for (const std::string& line : ReplayAll(files, options, jobs, timeout, ToolsLevelCheck::WorkerPool::Mode::Batched)) {
            if (IsWon(line) != draw) failed = true;
            std::printf("%s%s\n", line.c_str(), draw ? "" : " [no drawing]");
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
    bool fresh = false, compareFresh = false;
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
        } else if (args.Is("--fresh")) {
            fresh = true;
        } else if (args.Is("--compare-fresh")) {
            compareFresh = true;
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
    if (jobs == 1 && std::getenv("LEVELCHECK_WORKER")) return RunHere(files, options);

    using Mode = ToolsLevelCheck::WorkerPool::Mode;
    std::vector<std::string> lines =
        ReplayAll(files, passOn, static_cast<int>(jobs), static_cast<int>(timeout), fresh ? Mode::OneFileEach : Mode::Batched);
    bool failed = false;
    for (const std::string& line : lines) {
        std::printf("%s\n", line.c_str());
        if (!IsWon(line) && options.drawHints) failed = true;
    }
    if (compareFresh) {
        std::vector<std::string> alone = ReplayAll(files, passOn, static_cast<int>(jobs), static_cast<int>(timeout), Mode::OneFileEach);
        for (std::size_t i = 0; i < files.size(); ++i) {
            if (alone[i] == lines[i]) continue;
            std::printf("%s differs after another level: fresh \"%s\", after another \"%s\"\n", files[i].c_str(),
                        alone[i].c_str(), lines[i].c_str());
            failed = true;
        }
    }
    std::fflush(stdout);
    return failed ? 1 : 0;
}
