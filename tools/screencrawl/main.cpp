// screencrawl --game PATH [--save fresh|progress|both] [--jobs N] [--depth N] [--size WxH] [--timeout SECONDS]
//             [--no-ops FILE] [--graph FILE]
// Presses every pressable control of every screen the game reaches from its first screen, breadth
// first, over a fresh save and over a save with progress and coins, and the back key on every screen.
// Each press is a fresh headless run of the game binary that replays, by button name, the presses that
// led to the screen, then writes its interface state (--ui-state). Prints the screen graph (screen,
// press, where it led) and every fault: a crash or failed run, a press that changed nothing and is not
// in the no-op list, a press that left the fade up, input blocked or the loading overlay on, and a
// screen from which the back key does not lead home. Exit 0 with no fault, 1 with faults, 2 bad usage.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/GameApp.h"
#include "economy/wallet/Wallet.h"
#include "puzzle/level/LevelDirectory.h"
#include "tools/common/ToolSupport.h"
#include "tools/screencrawl/Crawler.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "Usage: screencrawl --game PATH [--save fresh|progress|both] [--jobs N] [--depth N] [--size WxH]\n"
    "                   [--timeout SECONDS] [--no-ops FILE] [--graph FILE]\n"
    "  --game PATH        the game binary (build/waterline)\n"
    "  --save KIND        crawl from a fresh save, a save with progress and coins, or both (default both)\n"
    "  --jobs N           game runs at a time (default one per core, at most 8)\n"
    "  --depth N          presses from the first screen before a screen is only left by back (default 4)\n"
    "  --size WxH         screen size of the runs (default 216x384; presses go by name at any size)\n"
    "  --timeout SECONDS  wall time one run may take before it is stopped (default 300)\n"
    "  --no-ops FILE      presses documented to change nothing (default tools/screencrawl/noops.txt)\n"
    "  --graph FILE       also write the screen graph there as Markdown\n";

// Quick services, so that start-up and ads take a fraction of a second of game time.
void WriteSettings(const fs::path& folder) {
    fs::create_directories(folder);
    std::ofstream(folder / "settings.json") << R"({"adMediationInitDelay": "0.1", "adLoadDelay": "0.1", "adDuration": "0.5"})";
}

// A returning player: the first levels won with three stars, the next one chosen, coins to spend.
bool MakeProgressSave(const fs::path& folder) {
    WriteSettings(folder);
    Waterline::GameOptions options;
    options.headless = true;
    options.render = false;
    options.dataDir = folder.string();
    options.frames = 0;
    Waterline::GameApp app(options);
    app.Step(2);
    auto* directory = Water::LevelDirectory::Instance();
    if (!directory) return false;
    for (int level = 1; level <= 12; ++level) directory->progress().CompleteLevel(level, 3, 10.0f);
    directory->progress().ChooseLevel(13);
    Water::Wallet::AddCoins(5000, "screencrawl");
    return app.Run() == 0;
}

std::set<std::string> ReadNoOps(const fs::path& file, std::string* error) {
    std::set<std::string> out;
    std::ifstream in(file);
    if (!in) {
        *error = "cannot read " + file.string();
        return out;
    }
    std::string line;
    while (std::getline(in, line)) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r')) line.pop_back();
        size_t start = line.find_first_not_of(" \t");
        if (start != std::string::npos) out.insert(line.substr(start));
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    ToolSupport::RestoreDefaultSignals();
    std::string game, saveKind = "both", size = "216x384", graphFile;
    fs::path noOpsFile = SCREENCRAWL_NOOPS;
    int jobs = static_cast<int>(std::min(8u, std::max(1u, std::thread::hardware_concurrency())));
    int depth = 4, timeout = 300;
    ToolSupport::Arguments args(argc, argv, kUsage);
    while (args.Next()) {
        if (args.Is("--game")) game = args.Value();
        else if (args.Is("--save")) saveKind = args.Value();
        else if (args.Is("--jobs")) jobs = static_cast<int>(args.Integer(1, 256));
        else if (args.Is("--depth")) depth = static_cast<int>(args.Integer(0, 20));
        else if (args.Is("--size")) size = args.Value();
        else if (args.Is("--timeout")) timeout = static_cast<int>(args.Integer(1, 86400));
        else if (args.Is("--no-ops")) noOpsFile = args.Value();
        else if (args.Is("--graph")) graphFile = args.Value();
        else args.Fail("unexpected argument " + args.Positional());
    }
    if (args.stopped()) return args.exitCode();
    if (game.empty()) return args.Fail("--game is needed");
    if (saveKind != "fresh" && saveKind != "progress" && saveKind != "both") return args.Fail("--save takes fresh, progress or both");
    std::error_code ec;
    if (!fs::is_regular_file(game, ec)) {
        std::fprintf(stderr, "screencrawl: %s is not a file\n", game.c_str());
        return 2;
    }
    std::string error;
    std::set<std::string> noOps = ReadNoOps(noOpsFile, &error);
    if (!error.empty()) {
        std::fprintf(stderr, "screencrawl: %s\n", error.c_str());
        return 2;
    }
    ToolSupport::QuietLog("screencrawl: ");
    ToolSupport::ScratchFolder scratch("screencrawl");

    std::vector<std::pair<std::string, fs::path>> saves;
    if (saveKind != "progress") {
        WriteSettings(scratch.path() / "fresh");
        saves.emplace_back("fresh save", scratch.path() / "fresh");
    }
    if (saveKind != "fresh") {
        if (!MakeProgressSave(scratch.path() / "progress")) {
            std::fprintf(stderr, "screencrawl: the save with progress could not be made\n");
            return 1;
        }
        saves.emplace_back("save with progress and coins", scratch.path() / "progress");
    }

    std::string graph;
    int faults = 0;
    for (const auto& [title, folder] : saves) {
        ScreenCrawl::Crawler::Options options;
        options.game = game;
        options.save = folder;
        options.scratch = scratch.path() / ("runs-" + folder.filename().string());
        options.size = size;
        options.jobs = jobs;
        options.timeoutSeconds = timeout;
        options.maxDepth = depth;
        options.noOps = noOps;
        ScreenCrawl::Crawler crawler(options);
        crawler.Crawl();
        std::string part = crawler.Graph("From a " + title);
        std::fputs(part.c_str(), stdout);
        std::fputs("\n", stdout);
        graph += part + "\n";
        for (const std::string& p : crawler.problems()) std::fprintf(stderr, "FAULT (%s): %s\n", title.c_str(), p.c_str());
        faults += static_cast<int>(crawler.problems().size());
    }
    if (!graphFile.empty()) std::ofstream(graphFile) << graph;
    std::printf("%d fault%s\n", faults, faults == 1 ? "" : "s");
    std::fflush(stdout);
    return faults == 0 ? 0 : 1;
}
