// Frame cost of a real main level while water pours: level_10 with every pipe raised to 300 drops,
// drawn by its hints, with the water surface and the level screen's controls, in the software
// renderer. Prints the median and the 99th percentile of the frames that have drops in play, at
// 540x960 and 1080x1920; the first replay at each size is a warm-up.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/GameApp.h"
#include "engine/resources/Resources.h"
#include "puzzle/level/LevelReplay.h"
#include "puzzle/water/WaterDrop.h"

int main() {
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
    const std::pair<int, int> sizes[] = {{540, 960}, {1080, 1920}};
    for (auto [w, h] : sizes) {
        std::filesystem::path data = std::filesystem::temp_directory_path() / ("bench-frame-" + std::to_string(getpid()));
        Waterline::GameOptions options;
        options.headless = true;
        options.width = w;
        options.height = h;
        options.dataDir = data.string();
        std::vector<double> ms;
        int most = 0;
        {
            Waterline::GameApp app(options);
            Water::LevelReplay::Options replay;
            replay.maxSimSeconds = 20;
            for (int run = 0; run < 3; ++run) {
                Water::LevelReplay::Run(
                    [&] {
                        auto t0 = std::chrono::steady_clock::now();
                        app.Step(1);
                        double took = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
                        const int drops = Water::WaterDrop::Count();
                        most = std::max(most, drops);
                        if (run > 0 && drops > 0) ms.push_back(took);
                    },
                    level, replay);
            }
        }
        std::sort(ms.begin(), ms.end());
        if (ms.empty()) {
            std::printf("%dx%d: no frame had drops in play\n", w, h);
        } else {
            std::printf("%dx%d: %zu frames with drops in play (at most %d): median %.2f ms, 99th percentile %.2f ms\n", w, h, ms.size(),
                        most, ms[ms.size() / 2], ms[std::min(ms.size() - 1, ms.size() * 99 / 100)]);
        }
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
        std::filesystem::remove(data.string() + ".prefs.json", ec);
    }
    return 0;
}
