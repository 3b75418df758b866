// levelledges [--jobs N] [--max-share F] [--no-early-end] FILE...
// Plays each level by a rule that never reads its answer, only the small ledges a player sees: sorted
// top down, consecutive ledges are joined by short slides, each drawn from the higher ledge's top to the
// lower one's as a player's stroke (no-draw zones and pieces cut it), within the level's ink. Six ways of
// joining them are tried, one replay each, and the first that wins is printed:
//   <file> won try=<n> slides=<k>      or      <file> lost tries=<n>
// A level whose layout shows its answer as dots to connect is won here; a level that needs thought is not.
// The last line counts the wins: "ledges: <won> of <n> levels won". With --max-share F the exit code is
// 1 when more than that share of the levels was won (2 for bad usage). One worker process per file.
// A try ends once the level has settled (levelstats' RestWatch); --no-early-end plays it to the clock.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/GameApp.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics2D.h"
#include "puzzle/level/LevelReplay.h"
#include "puzzle/level/LevelText.h"
#include "tools/common/ToolSupport.h"
#include "tools/levelcheck/WorkerPool.h"
#include "tools/levelstats/LevelEdits.h"
#include "tools/levelstats/RestWatch.h"

namespace {

using ToolsLevelStats::Stroke;

constexpr const char* kUsage =
    "Usage: levelledges [--jobs N] [--max-share F] [--no-early-end] FILE...\n"
    "  --jobs N        worker processes at a time (default one per core)\n"
    "  --max-share F   exit 1 when more than this share of the levels (0 to 1) is won\n"
    "  --no-early-end  play every try on to the level's clock, not only until the level has settled\n";

// The pieces a player reads as small ledges: fixed boards, lids and lying capsules no wider than this.
constexpr float kLedgeWidth = 1.45f;
constexpr float kShortest = 0.9f, kLongest = 6.0f;  // a slide between two ledges, not across the field

float Field(const nlohmann::json& j, const char* a, const char* b, float fallback) {
    if (!j.is_object() || !j.contains(a) || !j[a].is_object() || !j[a].contains(b) || !j[a][b].is_number()) return fallback;
    return j[a][b].get<float>();
}

struct Ledge {
    Engine::Vec2 centre;
    float halfWidth = 0;
};

// The small fixed pieces of the level, as their poses and records give them.
std::vector<Ledge> LedgesOf(const std::vector<Water::LevelEntry>& entries) {
    std::vector<Ledge> out;
    for (const Water::LevelEntry& e : entries) {
        float x = 0, y = 0, rot = 0;
        if (std::sscanf(e.transformData.c_str(), "%f %f %f", &x, &y, &rot) < 2) continue;
        nlohmann::json record = nlohmann::json::parse(e.itemData.empty() ? "{}" : e.itemData, nullptr, false);
        const float tilt = std::fabs(std::remainder(rot, 180.0f));
        float width = 0, height = 0;
        if (e.templateName == "BoardStatic" || e.templateName == "HotBoardStatic" || e.templateName == "FreezeBoardStatic") {
            width = Field(record, "size", "x", 1), height = Field(record, "size", "y", 0.3f);
            if (tilt > 30) std::swap(width, height);
        } else if (e.templateName == "LidStatic") {
            width = 1.4f, height = 0.26f;
        } else if (e.templateName == "CapsuleStatic1" && std::fabs(tilt - 90) < 30) {
            width = record.is_object() && record.contains("length") && record["length"].is_number() ? record["length"].get<float>() : 1;
            height = 0.3f;
        } else {
            continue;
        }
        if (width <= kLedgeWidth && height < width) out.push_back({{x, y}, width / 2});
    }
    return out;
}

// Where a slide rests on a ledge: just above the first solid surface under a point over its middle
// (a loose piece lying on a ledge is what the stroke rests on there). Needs the level in the world.
bool RestOn(const Ledge& ledge, float dx, Engine::Vec2& out) {
    const Engine::QueryFilter2D solid =
        Engine::QueryFilter2D::SolidOnly(Engine::Physics2D::kDefaultRaycastLayers & ~Engine::Layers::Bit(4));
    Engine::Vec2 from{ledge.centre.x + dx, ledge.centre.y + 1.0f};
    Engine::RaycastHit2D hit = Engine::Physics2D::Raycast(from, {0, -1}, 2.0f, solid);
    if (!hit.collider) return false;
    out = {from.x, hit.point.y + 0.15f};
    return true;
}

using Pairs = std::vector<std::pair<std::size_t, std::size_t>>;

// The ways of joining the ledges (sorted top down): every consecutive pair; pairs from the first and
// from the second ledge; each ledge with the nearest one below it.
std::vector<Pairs> Joinings(const std::vector<Engine::Vec2>& tops) {
    const std::size_t n = tops.size();
    Pairs chain, even, odd, nearest;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        chain.push_back({i, i + 1});
        (i % 2 == 0 ? even : odd).push_back({i, i + 1});
    }
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t best = n;
        float bestDistance = kLongest;
        for (std::size_t j = i + 1; j < n; ++j) {
            float d = std::hypot(tops[j].x - tops[i].x, tops[j].y - tops[i].y);
            if (tops[j].y < tops[i].y - 0.2f && d >= kShortest && d < bestDistance) best = j, bestDistance = d;
        }
        if (best < n) nearest.push_back({i, best});
    }
    return {even, chain, odd, nearest};
}

// The slides of one joining, top down, within the ink; `reach` lengthens each past both its ledges.
std::vector<Stroke> Slides(const Pairs& pairs, const std::vector<Engine::Vec2>& tops, float ink, float reach) {
    std::vector<Stroke> out;
    float used = 0;
    for (auto [i, j] : pairs) {
        Engine::Vec2 a = tops[i], b = tops[j];
        float len = std::hypot(b.x - a.x, b.y - a.y);
        if (len < kShortest || len > kLongest) continue;
        Engine::Vec2 u{(b.x - a.x) / len, (b.y - a.y) / len};
        a = {a.x - u.x * reach, a.y - u.y * reach};
        b = {b.x + u.x * reach, b.y + u.y * reach};
        len += 2 * reach;
        if (used + len > ink) break;
        used += len;
        out.push_back(Stroke{{a, b}});
    }
    return out;
}

float InkOf(const std::vector<Water::LevelEntry>& entries) {
    for (const Water::LevelEntry& e : entries) {
        if (e.templateName != "Metadata") continue;
        nlohmann::json meta = nlohmann::json::parse(e.itemData, nullptr, false);
        if (meta.is_object() && meta.contains("ink") && meta["ink"].is_number()) return meta["ink"].get<float>();
    }
    return 0;
}

int RunHere(const std::string& file, bool earlyEnd) {
    ToolSupport::QuietLog(file + ": ");
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::vector<Water::LevelEntry> entries = Water::LevelText::Split(text.str());
    if (!in || entries.empty()) {
        std::printf("%s lost tries=0 (not a level)\n", file.c_str());
        return 1;
    }
    ToolSupport::ScratchFolder data("levelledges");
    Waterline::GameOptions game;
    game.headless = true;
    game.render = false;
    game.dataDir = data.path().string();
    Waterline::GameApp app(game);
    ToolSupport::RestoreDefaultSignals();
    auto step = [&app] { app.Step(1); };
    Water::LevelReplay::Options options;
    options.tutorialHints = false;  // drawn as a player's
    options.maxSimSeconds = 30;

    // A moment of the level with nothing drawn puts its pieces in the world, where the rests are found.
    Water::LevelReplay::Options look = options;
    look.drawHints = false;
    look.maxSimSeconds = 0.2f;
    Water::LevelReplay::Run(step, text.str(), look);
    std::vector<Ledge> ledges = LedgesOf(entries);
    std::sort(ledges.begin(), ledges.end(), [](const Ledge& a, const Ledge& b) { return a.centre.y > b.centre.y; });
    std::vector<Engine::Vec2> middles;
    for (const Ledge& l : ledges) {
        Engine::Vec2 p;
        if (RestOn(l, 0, p)) middles.push_back(p);
    }
    const float ink = InkOf(entries);
    int tries = 0;
    for (float reach : {0.0f, 0.3f}) {
        for (const Pairs& pairs : Joinings(middles)) {
            if (tries == 6) break;
            std::vector<Stroke> slides = Slides(pairs, middles, ink, reach);
            if (slides.empty()) continue;
            ++tries;
            // A try is over once the level has settled (the frames left to its clock are not played).
            ToolsLevelStats::RestWatch rest;
            bool resting = false;
            auto playOn = [&] {
                if (resting) return;
                app.Step(1);
                resting = earlyEnd && rest.AtRest();
            };
            Water::LevelReplay::Result r = Water::LevelReplay::Run(playOn, ToolsLevelStats::WithAnswer(entries, slides), options);
            if (r.won) {
                std::printf("%s won try=%d slides=%zu\n", file.c_str(), tries, slides.size());
                std::fflush(stdout);
                return 0;
            }
        }
    }
    std::printf("%s lost tries=%d\n", file.c_str(), tries);
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    ToolSupport::QuietLog();
    std::vector<std::string> files;
    long long jobs = 0;
    double maxShare = 1;
    bool earlyEnd = true;
    ToolSupport::Arguments args(argc, argv, kUsage);
    while (args.Next()) {
        if (args.Is("--jobs")) jobs = args.Integer(1, 1024);
        else if (args.Is("--max-share")) maxShare = args.Number(0, 1);
        else if (args.Is("--no-early-end")) earlyEnd = false;
        else files.push_back(args.Positional());
    }
    if (args.stopped()) return args.exitCode();
    if (files.empty()) return args.Fail("no level files given");
    if (jobs == 1 && files.size() == 1 && std::getenv("LEVELCHECK_WORKER")) return RunHere(files.front(), earlyEnd);
    if (jobs == 0) jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

    std::vector<std::string> passOn;
    if (!earlyEnd) passOn.push_back("--no-early-end");
    ToolsLevelCheck::WorkerPool pool("/proc/self/exe", passOn, static_cast<int>(jobs), 600);
    int won = 0, failed = 0;
    for (const ToolsLevelCheck::WorkerPool::Outcome& o : pool.Run(files)) {
        if (o.exitCode != 0 || o.output.empty()) {
            std::printf("%s lost tries=0 (the replay ended abnormally: %s)\n", o.file.c_str(), o.status.c_str());
            ++failed;
            continue;
        }
        std::fputs(o.output.c_str(), stdout);
        if (o.output.find(" won ") != std::string::npos) ++won;
    }
    std::printf("ledges: %d of %zu levels won\n", won, files.size());
    std::fflush(stdout);
    if (failed) return 1;
    return won > maxShare * static_cast<double>(files.size()) ? 1 : 0;
}
