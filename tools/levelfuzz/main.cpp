// levelfuzz [--fast] [--runs N] [--seed S] [--timeout SECONDS] [--keep DIR] [--quiet] PATH...
// Feeds damaged level texts to the game: every level text found at PATH (files, or folders of .txt
// files: the shipped levels and the regression corpus) is played once as it is, then N mutated copies
// of them (LevelMutator). Each text goes the whole way a level goes: the level scene reads it, the
// items are built, the hints are drawn as pointer strokes and the water runs for a moment.
// --fast builds the texts one after another in one loaded level scene (QuickLevels): each is read and
// built by a fresh level object, its simulation started and run a few frames (bodies wake, pipes
// pour, shapes touch). The reading, the limits, the rules' set-up and the physics layer's checks are
// all on that path; the strokes, a longer water run and the session set-up per level are not.
// A crash or a sanitizer report ends the run and leaves the text that caused it in DIR/current.txt;
// a text that takes longer than SECONDS (default 60) ends the run the same way (exit 3). Copy such a
// text into tools/levelfuzz/corpus so it is played on every run from then on.
// Prints a summary line; exits 0 when every text was handled, 2 for bad usage.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "puzzle/level/LevelReplay.h"
#include "puzzle/water/Pipe.h"
#include "tools/common/ToolSupport.h"
#include "tools/levelfuzz/LevelMutator.h"
#include "tools/levelfuzz/QuickLevels.h"

namespace {

constexpr const char* kUsage =
    "Usage: levelfuzz [--fast] [--runs N] [--seed S] [--timeout SECONDS] [--keep DIR] [--quiet] PATH...\n"
    "  PATH             a level text, or a folder whose .txt files are level texts (played as they are\n"
    "                   and used as the seeds of the mutations)\n"
    "  --fast           build each text in the level scene already loaded and run its simulation a few\n"
    "                   frames, without drawing its hints and without the longer water run\n"
    "  --runs N         mutated texts to play after the given ones (default 1000)\n"
    "  --seed S         seed of the mutations (default 1)\n"
    "  --timeout S      seconds one text may take before the run stops as hung (default 60)\n"
    "  --keep DIR       folder for current.txt, the text being played (default: a temporary folder)\n"
    "  --quiet          no progress lines\n";

std::vector<std::pair<std::string, std::string>> ReadTexts(const std::vector<std::string>& paths) {
    std::vector<std::pair<std::string, std::string>> out;
    auto read = [&](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        out.emplace_back(file.string(), text.str());
    };
    for (const std::string& p : paths) {
        std::error_code ec;
        if (std::filesystem::is_directory(p, ec)) {
            std::vector<std::filesystem::path> files;
            for (const auto& e : std::filesystem::directory_iterator(p, ec))
                if (e.is_regular_file() && e.path().extension() == ".txt") files.push_back(e.path());
            std::sort(files.begin(), files.end());
            for (const auto& f : files) read(f);
        } else if (std::filesystem::is_regular_file(p, ec)) {
            read(p);
        } else {
            std::fprintf(stderr, "levelfuzz: %s is neither a file nor a folder\n", p.c_str());
        }
    }
    return out;
}

std::string gCurrentPath;  // where the text being played is kept (for the alarm handler)

void OnAlarm(int) {
    const char message[] = "levelfuzz: a level text took too long; it is kept in the current.txt of the keep folder\n";
    [[maybe_unused]] ssize_t n = write(STDERR_FILENO, message, sizeof message - 1);
    _exit(3);
}

void Keep(const std::string& text) {
    std::ofstream out(gCurrentPath, std::ios::binary | std::ios::trunc);
    out << text;
}

}  // namespace

int main(int argc, char** argv) {
    long long runs = 1000;
    unsigned long long seed = 1;
    unsigned timeout = 60;
    bool quiet = false, fast = false;
    std::string keep;
    std::vector<std::string> paths;
    ToolSupport::Arguments args(argc, argv, kUsage);
    while (args.Next()) {
        if (args.Is("--runs")) runs = args.Integer(0, 1LL << 40);
        else if (args.Is("--seed")) seed = static_cast<unsigned long long>(args.Integer(0, 1LL << 62));
        else if (args.Is("--timeout")) timeout = static_cast<unsigned>(args.Integer(1, 3600));
        else if (args.Is("--keep")) keep = args.Value();
        else if (args.Is("--quiet")) quiet = true;
        else if (args.Is("--fast")) fast = true;
        else paths.push_back(args.Positional());
    }
    if (args.stopped()) return args.exitCode();
    if (paths.empty()) return args.Fail("no level texts given");

    auto texts = ReadTexts(paths);
    if (texts.empty()) return args.Fail("no level texts found");
    std::vector<std::string> seeds;
    for (const auto& t : texts) seeds.push_back(t.second);

    ToolSupport::ScratchFolder data("levelfuzz");
    if (keep.empty()) keep = data.path().string();
    std::filesystem::create_directories(keep);
    gCurrentPath = (std::filesystem::path(keep) / "current.txt").string();

    // Damaged levels are expected to log errors; only their number matters here.
    long long errors = 0;
    Engine::Log::SetSink([&](Engine::LogLevel level, std::string_view) {
        if (level == Engine::LogLevel::Error) ++errors;
    });

    Waterline::GameOptions game;
    game.headless = true;
    game.render = false;
    game.dataDir = (data.path() / "data").string();
    Waterline::GameApp app(game);
    ToolSupport::RestoreDefaultSignals();
    std::signal(SIGALRM, OnAlarm);
    auto step = [&app] { app.Step(1); };

    Water::LevelReplay::Options options;
    options.maxSimSeconds = 0.4f;
    options.strokeSteps = 4;
    ToolsLevelFuzz::QuickLevels quick(step, 3, 100);
    long long played = 0, built = 0;
    auto play = [&](const std::string& text, const std::string& name) {
        Keep(text);
        alarm(timeout);
        bool made = false;
        if (fast) {
            made = quick.Play(text, name);
        } else {
            options.sourceName = name;
            made = Water::LevelReplay::Run(step, text, options).built;
        }
        alarm(0);
        ++played;
        if (made) ++built;
    };
    auto began = std::chrono::steady_clock::now();
    auto seconds = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count(); };
    for (const auto& [name, text] : texts) play(text, name);
    ToolsLevelFuzz::LevelMutator mutator(seeds, seed);
    for (long long i = 0; i < runs; ++i) {
        play(mutator.Next(), "mutated text " + std::to_string(i + 1));
        if (!quiet && (i + 1) % 1000 == 0)
            std::fprintf(stderr, "levelfuzz: %lld of %lld mutated texts played (%.0f s)\n", i + 1, runs, seconds());
    }
    Water::Items::Pipe::ClearWaters();
    std::filesystem::remove(gCurrentPath);
    std::printf("levelfuzz: %lld texts played%s in %.0f s (%zu as given, %lld mutated, seed %llu), %lld built, "
                "%lld errors logged\n",
                played, fast ? " fast" : "", seconds(), texts.size(), runs, seed, built, errors);
    return 0;
}
