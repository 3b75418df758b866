// levelstats [--jobs N] [--grid G] [--no-search] [--no-props] [--nudge D] [--tutorial] [--no-early-end] FILE...
// Measures how hard each level is. Per file it prints one line:
//   <file> won|lost strokes=<n> ink=<used>/<budget> water=<kinds> answer=<kinds> straight=<verdict> tried=<n>
//   needed=<kinds> spare=<kinds> nudged=<won>/<n>
// strokes: hint drawings of the answer; ink: the length of the answer's strokes against the level's budget;
// water: the object kinds a water drop touched while the answer played; answer: the kinds the drawn
// lines touched; straight: "none" when no single straight stroke of the search wins, else the winning
// stroke "x0,y0>x1,y1". The search drops the points of a grid over the play field (G world units
// across, default 0.5, and 1 unit down) onto the surface below each, so that a stroke rests there as a
// player's slide would, and tries every stroke between two such points within the level's ink that
// crosses a place where the water runs when nothing is drawn (elsewhere it cannot change the water)
// and no no-draw zone (a player cannot draw it there). A stroke's replay ends once the level has
// settled (RestWatch), its outcome known; --no-early-end plays each on to the level's clock, the
// check that both give the same verdicts (with LEVELSTATS_VERBOSE, every stroke's outcome on stderr).
// needed and spare split the touched kinds by whether the answer needs them (see PropNeeded);
// nudged counts the answers, each with one stroke end moved D units (default 0.4) to one of its eight
// grid neighbours, that still win: the fewer, the more exact the answer must be drawn.
// Strokes are drawn as a player's (the first level's shown hints are taken away); --tutorial measures a
// level as the tutorial it is when it is the first, where a stroke across a shown hint becomes its line.
// Several files run in parallel, one worker process per file, as levelcheck does.
#include <algorithm>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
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
#include "tools/levelstats/Watcher.h"

namespace {

using ToolsLevelStats::Stroke;
using ToolsLevelStats::Watcher;

constexpr float kFieldLeft = -4.5f, kFieldRight = 4.5f, kFieldBottom = -3.3f, kFieldTop = 6.3f;
constexpr const char* kNoDrawZone = "DisabledZone1";
constexpr const char* kFailedLine = "lost strokes=0 ink=0/0 water=- answer=- straight=none tried=0 needed=- spare=- nudged=0/0";

struct Settings {
    float grid = 0.5f;
    bool search = true;
    bool props = true;
    float nudge = 0.4f;  // 0: no nudged answers
    bool tutorial = false;  // replay as the tutorial level, with its shown hints
    bool earlyEnd = true;   // a search stroke's replay ends once the level has settled
};

constexpr const char* kUsage =
    "Usage: levelstats [--jobs N] [--grid G] [--no-search] [--no-props] [--nudge D] [--tutorial] [--no-early-end] FILE...\n";

int Usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

float DistanceToSegment(Engine::Vec2 p, Engine::Vec2 a, Engine::Vec2 b) {
    Engine::Vec2 ab{b.x - a.x, b.y - a.y};
    float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0 ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(p.x - (a.x + ab.x * t), p.y - (a.y + ab.y * t));
}

// Where a stroke end can rest: from each grid point straight down onto the first solid surface, a
// little above it (a stroke drawn in the air falls, so a player rests a slide on what stands there).
std::vector<Engine::Vec2> RestPoints(float grid) {
    const Engine::QueryFilter2D solid =
        Engine::QueryFilter2D::SolidOnly(Engine::Physics2D::kDefaultRaycastLayers & ~Engine::Layers::Bit(4));
    std::set<std::pair<int, int>> seen;
    std::vector<Engine::Vec2> out;
    for (float x = kFieldLeft; x <= kFieldRight + 1e-3f; x += grid)
        for (float y = kFieldTop; y >= kFieldBottom - 1e-3f; y -= 1.0f) {
            Engine::RaycastHit2D hit = Engine::Physics2D::Raycast({x, y}, {0, -1}, 12.0f, solid);
            if (!hit.collider || hit.point.y > y - 0.05f) continue;  // nothing below, or inside a piece
            Engine::Vec2 p{x, hit.point.y + 0.15f};
            if (p.y < kFieldBottom - 0.5f || p.y > kFieldTop) continue;
            if (seen.insert({static_cast<int>(std::lround(p.x * 20)), static_cast<int>(std::lround(p.y * 20))}).second)
                out.push_back(p);
        }
    return out;
}

// Strokes of the search that cross the wet map, within the ink, each pair of rest points once.
std::vector<std::pair<Engine::Vec2, Engine::Vec2>> Candidates(const std::set<std::pair<int, int>>& wet, float ink,
                                                              const std::vector<Engine::Vec2>& points) {
    std::vector<Engine::Vec2> wetPoints;
    for (auto [cx, cy] : wet)
        wetPoints.push_back({(cx + 0.5f) * ToolsLevelStats::kWetCell, (cy + 0.5f) * ToolsLevelStats::kWetCell});
    std::vector<std::pair<Engine::Vec2, Engine::Vec2>> out;
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t j = i + 1; j < points.size(); ++j) {
            Engine::Vec2 a = points[i], b = points[j];
            float len = std::hypot(b.x - a.x, b.y - a.y);
            if (len < 0.9f || len > ink) continue;
            bool crosses = std::any_of(wetPoints.begin(), wetPoints.end(),
                                       [&](Engine::Vec2 w) { return DistanceToSegment(w, a, b) < 0.3f; });
            if (!crosses) continue;
            // Draw from the higher end, as a player drawing a slide would.
            out.push_back(a.y >= b.y ? std::pair{a, b} : std::pair{b, a});
        }
    return out;
}

// One level's replays: the answer, the level without drawing, and the variants the measures need.
class LevelRun {
public:
    LevelRun(Waterline::GameApp& app, std::string text, std::vector<Water::LevelEntry> entries, float ink, bool tutorial,
             bool earlyEnd)
        : app_(app), text_(std::move(text)), entries_(std::move(entries)), ink_(ink), tutorial_(tutorial), earlyEnd_(earlyEnd) {
        for (const Water::LevelEntry& e : entries_)
            if (e.templateName == "Key") {
                float x = 0, y = 0;
                if (std::sscanf(e.transformData.c_str(), "%f %f", &x, &y) == 2) played_.keys.push_back({x, y});
            }
    }

    const Watcher& played() const { return played_; }

    // Every replay draws its strokes as a player's, unless the level is measured as the tutorial (the
    // first level): a replay runs as the first main level, whose shown hints turn a stroke that crosses
    // them into the hint's own line, drawn whole through solid pieces, so that a search stroke crossing
    // the answer's hints would play the answer itself.
    Water::LevelReplay::Options AsPlayer() const {
        Water::LevelReplay::Options options;
        options.tutorialHints = tutorial_;
        return options;
    }

    Water::LevelReplay::Result PlayAnswer() {
        answer_ = Water::LevelReplay::Run([this] { app_.Step(1); played_.Frame(); }, text_, AsPlayer());
        return answer_;
    }

    // The search's strokes, from where the water runs when nothing is drawn; made once.
    const std::vector<std::pair<Engine::Vec2, Engine::Vec2>>& SearchStrokes(float grid) {
        if (searched_) return strokes_;
        searched_ = true;
        Water::LevelReplay::Options none = AsPlayer();
        none.drawHints = false;
        none.maxSimSeconds = 15;
        Water::LevelReplay::Run([this] { app_.Step(1); dry_.Frame(); }, text_, none);
        strokes_ = Candidates(dry_.wet, ink_, RestPoints(grid));
        if (std::getenv("LEVELSTATS_VERBOSE")) std::fprintf(stderr, "%zu strokes to try\n", strokes_.size());
        return strokes_;
    }

    bool WinsWithStroke(const std::vector<Water::LevelEntry>& entries, Engine::Vec2 a, Engine::Vec2 b) {
        Water::LevelReplay::Options quick = AsPlayer();
        quick.maxSimSeconds = 15;  // a straight stroke that wins fills the glasses well within this
        // Once the level has settled its outcome is known: the frames left until its clock runs out are
        // not played (the replay's loop spins through them with the game standing still).
        ToolsLevelStats::RestWatch rest;
        bool resting = false;
        Water::LevelReplay::Result r = Water::LevelReplay::Run(
            [&] {
                if (resting) return;
                app_.Step(1);
                resting = earlyEnd_ && rest.AtRest();
            },
            ToolsLevelStats::WithAnswer(entries, {Stroke{{a, b}}}), quick);
        if (std::getenv("LEVELSTATS_VERBOSE"))
            std::fprintf(stderr, "stroke %.2f,%.2f>%.2f,%.2f %s %.2f\n", a.x, a.y, b.x, b.y, r.won ? "won" : "lost", r.simSeconds);
        return r.won;
    }

    bool Replay(const std::string& text, const Water::LevelReplay::Options& options) {
        return Water::LevelReplay::Run([this] { app_.Step(1); }, text, options).won;
    }

    // Whether the answer needs the touched kind `kind` (true), does not (false), or it is no prop of the
    // level at all (nothing). Pipes and glasses make every level and are no props. A key counts when
    // touched: it is a trigger that never changes the water, and the rewards need it collected. A fish
    // has no part in winning a main level, so it counts when the water made it joyful (else as any
    // piece). A no-draw zone only keeps strokes out, so the answer never needs it: it counts when a
    // straight stroke of the search through it wins once it is taken out (it is what stops the obvious
    // stroke). Every other kind counts when the answer no longer wins with all of its pieces taken out.
    std::optional<bool> PropNeeded(const std::string& kind, float grid) {
        if (kind == "Pipe" || kind == "Glass") return {};
        if (kind == "Key") return true;
        if (!ToolsLevelStats::Holds(entries_, kind)) return {};
        if (kind == "Fish" && played_.fishJoyful) return true;
        if (kind == kNoDrawZone) {
            std::vector<ToolsLevelStats::Area> zones = ToolsLevelStats::AreasOf(entries_, kind);
            std::vector<Water::LevelEntry> open;
            std::copy_if(entries_.begin(), entries_.end(), std::back_inserter(open),
                         [](const Water::LevelEntry& e) { return e.templateName != kNoDrawZone; });
            for (auto [a, b] : SearchStrokes(grid))
                if (std::any_of(zones.begin(), zones.end(), [&](const auto& z) { return ToolsLevelStats::Crosses(z, a, b, 0.1f); })) {
                    bool won = WinsWithStroke(open, a, b);
                    if (std::getenv("LEVELSTATS_VERBOSE"))
                        std::fprintf(stderr, "zone: %.2f,%.2f>%.2f,%.2f %s\n", a.x, a.y, b.x, b.y, won ? "won" : "lost");
                    if (won) return true;
                }
            return false;
        }
        return !Replay(ToolsLevelStats::Without(entries_, kind), AsPlayer());
    }

    // Nudged answers that still win, of those tried.
    std::pair<int, int> Nudges(float step) {
        Water::LevelReplay::Options options = AsPlayer();
        // A nudged answer that wins does so about as fast as the answer; past that it is judged lost.
        options.maxSimSeconds = std::min(60.0f, answer_.simSeconds * 2 + 5);
        int won = 0, tried = 0;
        for (const std::vector<Stroke>& answer : ToolsLevelStats::Nudged(ToolsLevelStats::AnswerOf(entries_), step)) {
            ++tried;
            if (Replay(ToolsLevelStats::WithAnswer(entries_, answer), options)) ++won;
        }
        return {won, tried};
    }

private:
    Waterline::GameApp& app_;
    std::string text_;
    std::vector<Water::LevelEntry> entries_;
    float ink_;
    bool tutorial_;
    bool earlyEnd_;
    Water::LevelReplay::Result answer_;
    // Both watchers live as long as the run: hot and cold surfaces of their levels still call them.
    Watcher played_, dry_;
    bool searched_ = false;
    std::vector<std::pair<Engine::Vec2, Engine::Vec2>> strokes_;
};

// Strokes and ink of the answer, and the ink budget, from the Metadata record.
void ReadAnswer(const std::vector<Water::LevelEntry>& entries, int& strokes, float& answerInk, float& budget) {
    for (const Water::LevelEntry& e : entries) {
        if (e.templateName != "Metadata") continue;
        nlohmann::json meta = nlohmann::json::parse(e.itemData, nullptr, false);
        if (meta.is_object() && meta.contains("ink") && meta["ink"].is_number()) budget = meta["ink"].get<float>();
    }
    std::vector<Stroke> answer = ToolsLevelStats::AnswerOf(entries);
    strokes = static_cast<int>(answer.size());
    for (const Stroke& s : answer)
        for (size_t k = 1; k < s.points.size(); ++k)
            answerInk += std::hypot(s.points[k].x - s.points[k - 1].x, s.points[k].y - s.points[k - 1].y);
}

int RunHere(const std::string& file, const Settings& settings) {
    ToolSupport::ScratchFolder data("levelstats");
    Waterline::GameOptions game;
    game.headless = true;
    game.render = false;
    game.dataDir = data.path().string();
    int code = 0;
    {
        Waterline::GameApp app(game);
        ToolSupport::RestoreDefaultSignals();
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::vector<Water::LevelEntry> entries = Water::LevelText::Split(text.str());
        int strokes = 0;
        float budget = 0, answerInk = 0;
        ReadAnswer(entries, strokes, answerInk, budget);
        if (!in || entries.empty()) {
            std::printf("%s %s\n", file.c_str(), kFailedLine);
            std::fflush(stdout);
            code = 1;
        } else {
            LevelRun run(app, text.str(), entries, budget, settings.tutorial, settings.earlyEnd);
            Water::LevelReplay::Result answer = run.PlayAnswer();

            std::string straight = "none";
            int tried = 0;
            // A player cannot draw through a no-draw zone. The replay would: it plays every level as a
            // tutorial level, whose first stroke becomes the shown hint's line, which no zone cuts.
            const std::vector<ToolsLevelStats::Area> zones = ToolsLevelStats::AreasOf(entries, kNoDrawZone);
            auto drawable = [&](Engine::Vec2 a, Engine::Vec2 b) {
                return std::none_of(zones.begin(), zones.end(), [&](const auto& z) { return ToolsLevelStats::Crosses(z, a, b, 0); });
            };
            if (settings.search)
                for (auto [a, b] : run.SearchStrokes(settings.grid)) {
                    if (!drawable(a, b)) continue;
                    ++tried;
                    if (run.WinsWithStroke(entries, a, b)) {
                        char buf[96];
                        std::snprintf(buf, sizeof buf, "%.2f,%.2f>%.2f,%.2f", a.x, a.y, b.x, b.y);
                        straight = buf;
                        break;
                    }
                }
            std::set<std::string> needed, spare;
            if (settings.props && answer.won) {
                std::set<std::string> touched = run.played().water;
                touched.insert(run.played().answer.begin(), run.played().answer.end());
                for (const std::string& kind : touched)
                    if (std::optional<bool> need = run.PropNeeded(kind, settings.grid))
                        (*need ? needed : spare).insert(kind);
            }
            std::pair<int, int> nudged{0, 0};
            if (settings.nudge > 0 && answer.won) nudged = run.Nudges(settings.nudge);
            std::printf("%s %s strokes=%d ink=%.2f/%.2f water=%s answer=%s straight=%s tried=%d needed=%s spare=%s nudged=%d/%d\n",
                        file.c_str(), answer.won ? "won" : "lost", strokes, answerInk, budget,
                        ToolsLevelStats::Joined(run.played().water).c_str(), ToolsLevelStats::Joined(run.played().answer).c_str(),
                        straight.c_str(), tried, ToolsLevelStats::Joined(needed).c_str(), ToolsLevelStats::Joined(spare).c_str(),
                        nudged.first, nudged.second);
            std::fflush(stdout);
        }
    }
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    Settings settings;
    std::vector<std::string> files;
    std::vector<std::string> passOn;
    int jobs = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        try {
            if (a == "--grid" && i + 1 < argc) {
                std::string v = argv[++i];
                settings.grid = std::stof(v);
                if (!(settings.grid >= 0.2f && settings.grid <= 5)) return Usage();
                passOn.insert(passOn.end(), {a, v});
            } else if (a == "--nudge" && i + 1 < argc) {
                std::string v = argv[++i];
                settings.nudge = std::stof(v);
                if (!(settings.nudge >= 0 && settings.nudge <= 2)) return Usage();
                passOn.insert(passOn.end(), {a, v});
            } else if (a == "--tutorial") {
                settings.tutorial = true;
                passOn.push_back(a);
            } else if (a == "--no-early-end") {
                settings.earlyEnd = false;
                passOn.push_back(a);
            } else if (a == "--no-search" || a == "--no-props") {
                (a == "--no-search" ? settings.search : settings.props) = false;
                passOn.push_back(a);
            } else if (a == "--jobs" && i + 1 < argc) {
                jobs = std::stoi(argv[++i]);
                if (jobs < 1) return Usage();
            } else if (a.rfind("--", 0) == 0) {
                return Usage();
            } else {
                files.push_back(a);
            }
        } catch (...) {
            return Usage();
        }
    }
    if (files.empty()) return Usage();
    for (const std::string& f : files) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(f, ec)) {
            std::fprintf(stderr, "levelstats: %s is not a level file\n", f.c_str());
            return 2;
        }
    }
    if (jobs == 0) jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (files.size() == 1) return RunHere(files.front(), settings);

    // A search over a level of long routes can replay some hundred strokes: give each worker half an hour.
    ToolsLevelCheck::WorkerPool pool("/proc/self/exe", passOn, jobs, 1800);
    int code = 0;
    for (const ToolsLevelCheck::WorkerPool::Outcome& o : pool.Run(files)) {
        if (!o.output.empty()) {
            std::fputs(o.output.c_str(), stdout);
        } else {
            std::printf("%s %s\n", o.file.c_str(), kFailedLine);
            std::fprintf(stderr, "levelstats: the run of %s ended abnormally (%s)\n", o.file.c_str(), o.status.c_str());
        }
        if (o.exitCode != 0) code = 1;
    }
    std::fflush(stdout);
    return code;
}
