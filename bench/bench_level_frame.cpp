// Frame cost of a real main level while water pours: level_10 with every pipe raised to 300 drops,
// drawn by its hints, with the water surface and the level screen's controls, in the software
// renderer. Prints the median and the 99th percentile of the frames that have drops in play (wall
// clock, and the thread's CPU time, which other work on the machine disturbs less), at
// 540x960 and 1080x1920 (or the sizes given as arguments, e.g. 540x960); the first replay at each
// size is a warm-up. BENCH_SLOWEST=N also lists the N slowest frames with the drops in play then.
// BENCH_SHOTS=DIR writes every 25th frame of the first timed replay and the result screen after it
// as PNG pictures (for comparing builds pixel by pixel; the times are then meaningless).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/GameApp.h"
#include "engine/resources/Resources.h"
#include "puzzle/level/LevelReplay.h"
#include "puzzle/water/WaterDrop.h"

namespace {
double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
}  // namespace

int main(int argc, char** argv) {
    auto text = Engine::Resources::LoadText("Levels/main/level_10");
    if (!text) {
        std::fprintf(stderr, "bench_level_frame: no level_10\n");
        return 1;
    }
    std::string level = *text;
    for (size_t at = level.find("\"waterCount\":"); at != std::string::npos; at = level.find("\"waterCount\":", at + 1)) {
        size_t end = level.find_first_of(",}", at);
        level.replace(at, end - at, "\"waterCount\":300");
    }
    std::vector<std::pair<int, int>> sizes;
    for (int i = 1; i < argc; ++i) {
        int w = 0, h = 0;
        if (std::sscanf(argv[i], "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) {
            std::fprintf(stderr, "bench_level_frame: a size is WIDTHxHEIGHT, not %s\n", argv[i]);
            return 1;
        }
        sizes.emplace_back(w, h);
    }
    if (sizes.empty()) sizes = {{540, 960}, {1080, 1920}};
    const char* slowestEnv = std::getenv("BENCH_SLOWEST");
    const int slowest = slowestEnv ? std::max(0, std::atoi(slowestEnv)) : 0;
    const char* shotsEnv = std::getenv("BENCH_SHOTS");
    const std::string shots = shotsEnv ? shotsEnv : "";
    struct Frame {
        double ms, cpu;
        int run, index, drops;
    };
    for (auto [w, h] : sizes) {
        std::filesystem::path data = std::filesystem::temp_directory_path() / ("bench-frame-" + std::to_string(getpid()));
        Waterline::GameOptions options;
        options.headless = true;
        options.width = w;
        options.height = h;
        options.dataDir = data.string();
        std::vector<double> ms, cpu;
        std::vector<Frame> frames;
        int most = 0;
        {
            Waterline::GameApp app(options);
            Water::LevelReplay::Options replay;
            replay.maxSimSeconds = 20;
            for (int run = 0; run < 3; ++run) {
                int index = 0;
                Water::LevelReplay::Run(
                    [&] {
                        auto t0 = std::chrono::steady_clock::now();
                        const double c0 = CpuMs();
                        app.Step(1);
                        const double used = CpuMs() - c0;
                        double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
                        const int drops = Water::WaterDrop::Count();
                        most = std::max(most, drops);
                        if (!shots.empty() && run == 1 && index % 25 == 0)
                            app.SaveScreenshot(shots + "/" + std::to_string(w) + "x" + std::to_string(h) + "_" + std::to_string(index) + ".png");
                        if (run > 0 && drops > 0) {
                            ms.push_back(took);
                            cpu.push_back(used);
                            frames.push_back({took, used, run, index, drops});
                        }
                        ++index;
                    },
                    level, replay);
                if (!shots.empty() && run == 1) {
                    app.Step(240);
                    app.SaveScreenshot(shots + "/" + std::to_string(w) + "x" + std::to_string(h) + "_result.png");
                }
            }
        }
        std::sort(ms.begin(), ms.end());
        std::sort(cpu.begin(), cpu.end());
        if (ms.empty()) {
            std::printf("%dx%d: no frame had drops in play\n", w, h);
        } else {
            auto at = [](const std::vector<double>& v, size_t per100) { return v[std::min(v.size() - 1, v.size() * per100 / 100)]; };
            std::printf("%dx%d: %zu frames with drops in play (at most %d): median %.2f ms, 99th percentile %.2f ms; CPU median %.2f ms, "
                        "99th percentile %.2f ms\n",
                        w, h, ms.size(), most, ms[ms.size() / 2], at(ms, 99), cpu[cpu.size() / 2], at(cpu, 99));
        }
        std::sort(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) { return a.ms > b.ms; });
        for (int i = 0; i < slowest && i < static_cast<int>(frames.size()); ++i)
            std::printf("  %.2f ms (CPU %.2f ms): replay %d frame %d, %d drops\n", frames[i].ms, frames[i].cpu, frames[i].run, frames[i].index,
                        frames[i].drops);
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
        std::filesystem::remove(data.string() + ".prefs.json", ec);
    }
    return 0;
}
