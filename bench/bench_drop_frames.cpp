// How the frame cost grows with the number of drops: a closed box with 10 pipes pouring, the real
// game (drops, water surface, level screen) headless in the software renderer at 540x960 (or the
// size given as the first argument). For each count (100 to 3,000, twice what a level may pour, or the
// counts given after the size) the pipes pour every drop, one per pipe and frame; then the
// next 60 frames, with every drop in play, give the median and 99th percentile of the thread's CPU
// time: `drops N median X p99 Y` (milliseconds). A frame within 16.7 ms keeps 60 fps. A comment line
// after it splits the frames: the median of those with a physics step and of those without (at 60
// frames a second and 50 steps, one frame in six has none), whose difference is about what a step costs.
// BENCH_SHOTS=DIR writes the last measured frame of each count as a PNG picture.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/GameApp.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "puzzle/level/LevelLimits.h"
#include "puzzle/level/LevelReplay.h"
#include "puzzle/water/Pipe.h"
#include "puzzle/water/WaterDrop.h"

namespace {

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

constexpr int kPipes = 10;
constexpr int kMeasured = 60;
// Drops per pipe in the level text: the game's limit for a level, which also sizes its drop pool.
constexpr int kWritten = Water::LevelLimits::kMaxDrops / kPipes;

// The box, its pipes under the lid, and a glass on a shelf below it that no drop reaches, so the
// level runs on; one short stroke inside starts the water. The pipes are written with few drops, as a
// level text may hold no more than the game's limit; Pour gives them their counts.
std::string BoxLevel() {
    std::string level =
        R"(Metadata|0 0 0 1 1|{"ink":50,"hints":[{"position":{"x":-3.8,"y":-4.8,"z":0},"rotation":0.0,"points":[{"x":0,"y":0},{"x":0.8,"y":0}]}]})"
        R"(|BoardStatic|0 -5.5 0 1 1|{"size":{"x":9.5,"y":0.5}})"
        R"(|BoardStatic|0 6 0 1 1|{"size":{"x":9.5,"y":0.5}})"
        R"(|BoardStatic|-4.5 0.25 0 1 1|{"size":{"x":0.5,"y":12}})"
        R"(|BoardStatic|4.5 0.25 0 1 1|{"size":{"x":0.5,"y":12}})"
        R"(|BoardStatic|0 -8.3 0 1 1|{"size":{"x":3,"y":0.3}})"
        R"(|Glass|0 -7.2 0 1 1|)";
    for (int i = 0; i < kPipes; ++i) {
        char pipe[200];
        std::snprintf(pipe, sizeof pipe,
                      R"(|Pipe|%.2f 5.2 0 1 1|{"direction":2,"velocity":0.5,"spawnRadius":0.06,"waterInterval":0.016,"waterCount":%d})",
                      -3.6 + 0.8 * i, kWritten);
        level += pipe;
    }
    return level;
}

// Shares `drops` among the level's pipes once they are open (less what each has let out already);
// true once done. The first frames of a replay still see the pipes of the level before, open and
// empty: only pipes seen closed in an earlier frame are this level's.
bool Pour(int drops, bool& sawClosed) {
    auto pipes = Engine::FindObjectsOfType<Water::Items::Pipe>();
    if (static_cast<int>(pipes.size()) != kPipes) return false;
    // Open, they have taken their data from the level text and will not read it again.
    for (auto* p : pipes)
        if (!p->isOpened) {
            sawClosed = true;
            return false;
        }
    if (!sawClosed) return false;
    for (int i = 0; i < kPipes; ++i) {
        Water::Items::Pipe* p = pipes[static_cast<size_t>(i)];
        p->waterCount = std::max(0, p->waterCount + drops / kPipes + (i < drops % kPipes ? 1 : 0) - kWritten);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int w = 540, h = 960;
    if (argc > 1 && (std::sscanf(argv[1], "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0)) {
        std::fprintf(stderr, "bench_drop_frames: the size is WIDTHxHEIGHT, not %s\n", argv[1]);
        return 1;
    }
    std::vector<int> counts;
    for (int i = 2; i < argc; ++i) counts.push_back(std::max(1, std::atoi(argv[i])));
    if (counts.empty()) counts = {100, 200, 300, 500, 700, 1000, 1500, 2000, 3000};
    const char* shotsEnv = std::getenv("BENCH_SHOTS");
    const std::string shots = shotsEnv ? shotsEnv : "";

    std::filesystem::path data = std::filesystem::temp_directory_path() / ("bench-drops-" + std::to_string(getpid()));
    Waterline::GameOptions options;
    options.headless = true;
    options.width = w;
    options.height = h;
    options.dataDir = data.string();
    std::printf("# %dx%d, a closed box with %d pipes; CPU ms per frame over %d frames with every drop in play\n", w, h, kPipes, kMeasured);
    {
        Waterline::GameApp app(options);
        Water::LevelReplay::Options replay;
        // Warm-up: pictures, templates and the pool.
        replay.maxSimSeconds = 2;
        bool set = false, sawClosed = false;
        Water::LevelReplay::Run(
            [&] {
                set = set || Pour(100, sawClosed);
                app.Step(1);
            },
            BoxLevel(), replay);
        for (int n : counts) {
            // A pipe lets out one drop a physics step (0.02 s); then the measured frames, with room.
            replay.maxSimSeconds = static_cast<float>(n / kPipes) * 0.02f + static_cast<float>(kMeasured) / 60.0f + 2.0f;
            std::vector<double> cpu, stepped, still;
            int most = 0;
            bool poured = false, set = false, sawClosed = false;
            const auto result = Water::LevelReplay::Run(
                [&] {
                    set = set || Pour(n, sawClosed);
                    const double fixed0 = Engine::Time::fixedTime();
                    const double c0 = CpuMs();
                    app.Step(1);
                    const double used = CpuMs() - c0;
                    const bool hadStep = Engine::Time::fixedTime() != fixed0;
                    const int drops = Water::WaterDrop::Count();
                    most = std::max(most, drops);
                    // Measured once the pipes are done, with every drop in play.
                    poured = poured || (set && drops >= n);
                    if (poured && static_cast<int>(cpu.size()) < kMeasured) {
                        cpu.push_back(used);
                        (hadStep ? stepped : still).push_back(used);
                        if (!shots.empty() && static_cast<int>(cpu.size()) == kMeasured)
                            app.SaveScreenshot(shots + "/drops_" + std::to_string(n) + ".png");
                    }
                },
                BoxLevel(), replay);
            if (cpu.empty()) {
                std::printf("drops %d: never all in play (at most %d; %s)\n", n, most, result.why.c_str());
                continue;
            }
            std::sort(cpu.begin(), cpu.end());
            std::printf("drops %d median %.2f p99 %.2f\n", n, cpu[cpu.size() / 2], cpu[std::min(cpu.size() - 1, cpu.size() * 99 / 100)]);
            auto median = [](std::vector<double>& v) {
                std::sort(v.begin(), v.end());
                return v.empty() ? 0.0 : v[v.size() / 2];
            };
            std::printf("# drops %d frames with a physics step %zu median %.2f, without %zu median %.2f\n", n, stepped.size(),
                        median(stepped), still.size(), median(still));
            std::fflush(stdout);
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    std::filesystem::remove(data.string() + ".prefs.json", ec);
    return 0;
}
