// Frame cost of a real main level while water pours: level_10 with every pipe raised to 300 drops,
// drawn by its hints, in the software renderer, at 540x960 and 1080x1920 (or the sizes given as
// arguments, e.g. 540x960). For each size, in one run and interleaved so that the machine's load
// falls alike on all: the full frame (water surface and level screen), the frame without the level
// screen (every canvas switched off: no layout, no drawing), without the water surface, without
// both, and a bare clear and present of the same size. Each is the median and the 99th percentile
// of the thread's CPU time over the frames with drops in play (other work on the machine disturbs
// it less than the wall clock), with its ratio to the bare frame; the first replay at each size is a
// warm-up. The last lines, one per size: `WxH full/bare R full/no-screen R`.
// BENCH_SLOWEST=N also lists the N slowest full frames with the drops in play then.
// BENCH_SHOTS=DIR writes every 25th frame of the first timed full replay and the result screen after
// it as PNG pictures (for comparing builds pixel by pixel; the times are then meaningless).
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
#include "engine/render/RenderContext.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "puzzle/level/LevelReplay.h"
#include "puzzle/water/WaterDrop.h"
#include "puzzle/water/WaterSurface.h"

namespace {

double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Variant {
    const char* name;
    bool screen, water;
    std::vector<double> cpu;
};

struct Figures {
    double median = 0, p99 = 0;
};

Figures Measure(std::vector<double> v) {
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v[std::min(v.size() - 1, v.size() * 99 / 100)]};
}

// Switches the level screen's canvases and the water surface on or off; run before each frame, as
// a replay makes the level anew.
void Apply(const Variant& v) {
    for (auto* c : std::vector<Engine::UI::Canvas*>(Engine::UI::Canvas::active()))
        if (c->enabled() != v.screen) c->SetEnabled(v.screen);
    for (auto* r : Engine::FindObjectsOfType<Water::WaterSurface>(true))
        if (r->enabled() != v.water) r->SetEnabled(v.water);
}

// The bare frame: a clear of the whole screen and a present, on a device of the same size.
std::vector<double> BareFrames(int w, int h, int frames) {
    Engine::RenderDevice::Options o;
    o.headless = true;
    o.width = w;
    o.height = h;
    Engine::RenderDevice device(o);
    Engine::RenderContext context(device);
    std::vector<double> cpu;
    for (int i = 0; i < frames + 20; ++i) {
        const double c0 = CpuMs();
        context.SetTarget(nullptr);
        context.Clear({0.94f, 0.95f, 0.97f, 1});
        device.Present();
        if (i >= 20) cpu.push_back(CpuMs() - c0);
    }
    return cpu;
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
    const char* roundsEnv = std::getenv("BENCH_ROUNDS");
    const int rounds = roundsEnv ? std::max(1, std::atoi(roundsEnv)) : 2;
    struct Frame {
        double ms, cpu;
        int run, index, drops;
    };
    std::vector<std::string> summary;
    for (auto [w, h] : sizes) {
        std::filesystem::path data = std::filesystem::temp_directory_path() / ("bench-frame-" + std::to_string(getpid()));
        Waterline::GameOptions options;
        options.headless = true;
        options.width = w;
        options.height = h;
        options.dataDir = data.string();
        std::vector<Variant> variants = {{"full", true, true, {}}, {"no level screen", false, true, {}}, {"no water surface", true, false, {}},
                                         {"neither", false, false, {}}};
        std::vector<Frame> frames;
        int most = 0;
        {
            Waterline::GameApp app(options);
            Water::LevelReplay::Options replay;
            replay.maxSimSeconds = 20;
            // Replay 0 is the warm-up; then every variant once per round, in turn.
            const int runs = 1 + rounds * static_cast<int>(variants.size());
            for (int run = 0; run < runs; ++run) {
                Variant& v = variants[run == 0 ? 0 : static_cast<size_t>(run - 1) % variants.size()];
                const bool firstFull = run == 1;
                int index = 0;
                Water::LevelReplay::Run(
                    [&] {
                        Apply(v);
                        auto t0 = std::chrono::steady_clock::now();
                        const double c0 = CpuMs();
                        app.Step(1);
                        const double used = CpuMs() - c0;
                        double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
                        const int drops = Water::WaterDrop::Count();
                        most = std::max(most, drops);
                        if (!shots.empty() && firstFull && index % 25 == 0)
                            app.SaveScreenshot(shots + "/" + std::to_string(w) + "x" + std::to_string(h) + "_" + std::to_string(index) + ".png");
                        if (run > 0 && drops > 0) {
                            v.cpu.push_back(used);
                            if (v.screen && v.water) frames.push_back({took, used, run, index, drops});
                        }
                        ++index;
                    },
                    level, replay);
                if (!shots.empty() && firstFull) {
                    app.Step(240);
                    app.SaveScreenshot(shots + "/" + std::to_string(w) + "x" + std::to_string(h) + "_result.png");
                }
            }
            Apply(variants[0]);
        }
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
        std::filesystem::remove(data.string() + ".prefs.json", ec);

        const Figures bare = Measure(BareFrames(w, h, 300));
        std::printf("%dx%d, CPU ms per frame with drops in play (at most %d drops), median / 99th percentile, and the median's ratio to bare:\n", w,
                    h, most);
        std::vector<Figures> figures;
        for (const Variant& v : variants) {
            figures.push_back(Measure(v.cpu));
            std::printf("  %-18s %4zu frames  %7.2f / %7.2f   %5.2fx bare\n", v.name, v.cpu.size(), figures.back().median, figures.back().p99,
                        bare.median > 0 ? figures.back().median / bare.median : 0);
        }
        std::printf("  %-18s %4d frames  %7.2f / %7.2f   %5.2fx bare\n", "bare clear+present", 300, bare.median, bare.p99, 1.0);
        std::sort(frames.begin(), frames.end(), [](const Frame& a, const Frame& b) { return a.ms > b.ms; });
        for (int i = 0; i < slowest && i < static_cast<int>(frames.size()); ++i)
            std::printf("  %.2f ms (CPU %.2f ms): replay %d frame %d, %d drops\n", frames[i].ms, frames[i].cpu, frames[i].run, frames[i].index,
                        frames[i].drops);
        char line[128];
        std::snprintf(line, sizeof line, "%dx%d full/bare %.2f full/no-screen %.2f", w, h, bare.median > 0 ? figures[0].median / bare.median : 0,
                      figures[1].median > 0 ? figures[0].median / figures[1].median : 0);
        summary.emplace_back(line);
    }
    for (const std::string& s : summary) std::printf("%s\n", s.c_str());
    return 0;
}
