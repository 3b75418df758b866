// Replays a level with 300 drops headless without drawing and reports
// simulated seconds per wall second; the first run is a warm-up, the median of five is reported.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/resources/Resources.h"
#include "puzzle/level/LevelReplay.h"

int main(int argc, char** argv) {
    std::string path = argc > 1 ? argv[1] : "Levels/main/level_10";
    auto text = Engine::Resources::LoadText(path);
    if (!text) {
        std::fprintf(stderr, "bench_replay: no level %s\n", path.c_str());
        return 1;
    }
    // Pour 300 drops: raise every pipe's waterCount in the record text.
    std::string level = *text;
    for (size_t at = level.find("\"waterCount\":"); at != std::string::npos; at = level.find("\"waterCount\":", at + 1)) {
        size_t end = level.find_first_of(",}", at);
        level.replace(at, end - at, "\"waterCount\":300");
    }
    // No drawing, and a throw-away data folder: a benchmark must not touch a player's save.
    std::filesystem::path data = std::filesystem::temp_directory_path() / ("bench-replay-" + std::to_string(getpid()));
    Waterline::GameOptions options;
    options.headless = true;
    options.render = false;
    options.dataDir = data.string();
    Waterline::GameApp app(options);
    Water::LevelReplay::Options replay;
    replay.maxSimSeconds = 30;
    std::vector<double> rates;
    for (int run = 0; run < 6; ++run) {
        auto t0 = std::chrono::steady_clock::now();
        auto r = Water::LevelReplay::Run([&] { app.Step(1); }, level, replay);
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (run > 0) rates.push_back(r.simSeconds / wall);
    }
    std::sort(rates.begin(), rates.end());
    std::printf("replay %s with 300 drops: median %.1f simulated s per wall s (min %.1f, max %.1f)\n", path.c_str(),
                rates[rates.size() / 2], rates.front(), rates.back());
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    std::filesystem::remove(data.string() + ".prefs.json", ec);
    return 0;
}
