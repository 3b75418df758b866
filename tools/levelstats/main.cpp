// levelstats [--jobs N] [--grid G] [--no-search] FILE...
// Measures how hard each level is. Per file it prints one line:
//   <file> won|lost strokes=<n> ink=<used>/<budget> water=<kinds> answer=<kinds> straight=<verdict> tried=<n>
// strokes: hint drawings of the answer; ink: the length of the answer's strokes against the level's budget;
// water: the object kinds a water drop touched while the answer played; answer: the kinds the drawn
// lines touched; straight: "none" when no single straight stroke of the search wins, else the winning
// stroke "x0,y0>x1,y1". The search drops the points of a grid over the play field (G world units
// across, default 0.5, and 1 unit down) onto the surface below each, so that a stroke rests there as a
// player's slide would, and tries every stroke between two such points within the level's ink that
// crosses a place where the water runs when nothing is drawn (elsewhere it cannot change the water).
// Several files run in parallel, one worker process per file, as levelcheck does.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "app/GameApp.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "puzzle/drawing/DrawController.h"
#include "puzzle/drawing/Line.h"
#include "puzzle/items/FreezeItem.h"
#include "puzzle/items/HotItem.h"
#include "puzzle/items/Item.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/LevelReplay.h"
#include "puzzle/level/LevelText.h"
#include "puzzle/water/WaterDrop.h"
#include "tools/levelcheck/WorkerPool.h"

namespace {

constexpr float kFieldLeft = -4.5f, kFieldRight = 4.5f, kFieldBottom = -3.3f, kFieldTop = 6.3f;
constexpr float kCell = 0.25f;  // wet-map cell size, world units

struct Settings {
    float grid = 0.5f;
    bool search = true;
};

int Usage() {
    std::fprintf(stderr, "Usage: levelstats [--jobs N] [--grid G] [--no-search] FILE...\n");
    return 2;
}

// The item a collider belongs to, by its template name; empty for drops, lines and the rest.
std::string KindOf(const Engine::Collider2D* c) {
    if (!c || !c->gameObject()) return "";
    auto* item = c->gameObject()->GetComponentInParent<Water::Items::Item>();
    return item && item->gameObject() ? item->gameObject()->name() : "";
}

// Watches one replay frame by frame: what the drops and the lines touch, and where drops were.
class Watcher {
public:
    std::set<std::string> water, answer;
    std::set<std::pair<int, int>> wet;

    void Frame() {
        ++frame_;
        HookSurfaces();
        const Engine::QueryFilter2D all(Engine::Physics2D::kAllLayers, Engine::QueryFilter2D::Triggers::Include);
        for (Water::WaterDrop* drop : Water::WaterDrop::Active()) {
            if (!drop || !drop->isActiveAndEnabled()) continue;
            Engine::Vec2 p = drop->transform()->position();
            wet.insert({static_cast<int>(std::floor(p.x / kCell)), static_cast<int>(std::floor(p.y / kCell))});
            NoteKeys(p, drop->worldRadius());
            for (Engine::Collider2D* c : Engine::Physics2D::OverlapCircleAll(p, drop->worldRadius() + 0.06f, all))
                if (std::string k = KindOf(c); !k.empty()) water.insert(k);
        }
        if (frame_ % 4 != 0) return;
        if (Water::DrawController* draw = Water::DrawController::Instance())
            for (const auto& ref : draw->lines())
                if (Water::Line* line = ref.get())
                    for (Engine::BoxCollider2D* box : line->colliders)
                        if (box && box->isActiveAndEnabled()) {
                            const Engine::Transform* t = box->transform();
                            Engine::Vec2 scale = t->lossyScale();
                            Engine::Vec2 size{std::abs(box->size().x * scale.x) + 0.1f, std::abs(box->size().y * scale.y) + 0.1f};
                            for (Engine::Collider2D* c : Engine::Physics2D::OverlapBoxAll(
                                     t->TransformPoint(box->offset()), size, t->rotation(), all))
                                if (std::string k = KindOf(c); !k.empty()) answer.insert(k);
                        }
    }

private:
    // Hot and cold surfaces take a drop away on its first touch: hear that from the surfaces themselves.
    // Items appear some frames after the level object, so every frame hooks the ones not yet heard.
    void HookSurfaces() {
        Water::LevelController* level = Water::LevelController::Instance();
        if (level != level_) hooked_.clear();
        level_ = level;
        if (!level) return;
        auto hook = [this](auto* surface) {
            if (!hooked_.insert(surface).second) return;
            std::string kind = surface->gameObject()->name();
            surface->onContact.AddListener([this, kind](Engine::GameObject* o) {
                if (o && o->CompareTag("Drop")) water.insert(kind);
            });
        };
        for (auto* hot : level->GetComponentsInChildren<Water::Items::HotItem>()) hook(hot);
        for (auto* cold : level->GetComponentsInChildren<Water::Items::FreezeItem>()) hook(cold);
    }

    // A key hides itself in a game without the new home screen, so it is found by where it stands.
    void NoteKeys(Engine::Vec2 drop, float radius) {
        for (Engine::Vec2 k : keys)
            if (std::hypot(drop.x - k.x, drop.y - k.y) < kKeyRadius + radius) water.insert("Key");
    }

public:
    std::vector<Engine::Vec2> keys;  // where the level's keys stand

private:
    static constexpr float kKeyRadius = 0.4f;  // the key template's trigger circle
    std::set<const void*> hooked_;
    int frame_ = 0;
    Water::LevelController* level_ = nullptr;
};

std::string Joined(const std::set<std::string>& kinds) {
    std::string out;
    for (const std::string& k : kinds) out += (out.empty() ? "" : ",") + k;
    return out.empty() ? "-" : out;
}

// The level text with its answer replaced by one straight stroke from a to b.
std::string WithStroke(const std::vector<Water::LevelEntry>& entries, Engine::Vec2 a, Engine::Vec2 b) {
    std::vector<Water::LevelEntry> out = entries;
    for (Water::LevelEntry& e : out) {
        if (e.templateName != "Metadata") continue;
        nlohmann::json meta = nlohmann::json::parse(e.itemData);
        meta["hints"] = nlohmann::json::array({{{"position", {{"x", a.x}, {"y", a.y}, {"z", 0}}},
                                                {"rotation", 0},
                                                {"points", {{{"x", 0}, {"y", 0}}, {{"x", b.x - a.x}, {"y", b.y - a.y}}}}}});
        e.itemData = meta.dump();
    }
    return Water::LevelText::Join(out);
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
    for (auto [cx, cy] : wet) wetPoints.push_back({(cx + 0.5f) * kCell, (cy + 0.5f) * kCell});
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

int RunHere(const std::string& file, const Settings& settings) {
    std::filesystem::path data = std::filesystem::temp_directory_path() / ("levelstats-" + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    Waterline::GameOptions game;
    game.headless = true;
    game.render = false;
    game.dataDir = data.string();
    int code = 0;
    {
        Waterline::GameApp app(game);
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::vector<Water::LevelEntry> entries = Water::LevelText::Split(text.str());
        int strokes = 0;
        float budget = 0;
        float answerInk = 0;  // length of the answer's strokes
        for (const Water::LevelEntry& e : entries)
            if (e.templateName == "Metadata") {
                nlohmann::json meta = nlohmann::json::parse(e.itemData, nullptr, false);
                if (meta.is_object()) {
                    budget = meta.value("ink", 0.0f);
                    if (meta.contains("hints") && meta["hints"].is_array()) {
                        strokes = static_cast<int>(meta["hints"].size());
                        for (const nlohmann::json& h : meta["hints"]) {
                            if (!h.contains("points") || !h["points"].is_array()) continue;
                            const nlohmann::json& pts = h["points"];
                            for (size_t k = 1; k < pts.size(); ++k)
                                answerInk += std::hypot(pts[k].value("x", 0.0f) - pts[k - 1].value("x", 0.0f),
                                                        pts[k].value("y", 0.0f) - pts[k - 1].value("y", 0.0f));
                        }
                    }
                }
            }
        if (!in || entries.empty()) {
            std::printf("%s lost strokes=0 ink=0/0 water=- answer=- straight=none tried=0\n", file.c_str());
            std::fflush(stdout);
            code = 1;
        } else {
            Water::LevelReplay::Options options;
            Watcher played;
            for (const Water::LevelEntry& e : entries)
                if (e.templateName == "Key") {
                    float x = 0, y = 0;
                    if (std::sscanf(e.transformData.c_str(), "%f %f", &x, &y) == 2) played.keys.push_back({x, y});
                }
            auto watch = [&app, &played] {
                app.Step(1);
                played.Frame();
            };
            Water::LevelReplay::Result answer = Water::LevelReplay::Run(watch, text.str(), options);

            std::string straight = "none";
            int tried = 0;
            if (settings.search) {
                Watcher dry;
                Water::LevelReplay::Options none;
                none.drawHints = false;
                none.maxSimSeconds = 15;
                Water::LevelReplay::Run([&] { app.Step(1); dry.Frame(); }, text.str(), none);
                Water::LevelReplay::Options quick;
                quick.maxSimSeconds = 15;  // a straight stroke that wins fills the glasses well within this
                auto strokesToTry = Candidates(dry.wet, budget, RestPoints(settings.grid));
                if (std::getenv("LEVELSTATS_VERBOSE")) std::fprintf(stderr, "%s: %zu strokes to try\n", file.c_str(), strokesToTry.size());
                for (auto [a, b] : strokesToTry) {
                    ++tried;
                    Water::LevelReplay::Result r = Water::LevelReplay::Run([&] { app.Step(1); }, WithStroke(entries, a, b), quick);
                    if (r.won) {
                        char buf[96];
                        std::snprintf(buf, sizeof buf, "%.2f,%.2f>%.2f,%.2f", a.x, a.y, b.x, b.y);
                        straight = buf;
                        break;
                    }
                }
            }
            std::printf("%s %s strokes=%d ink=%.2f/%.2f water=%s answer=%s straight=%s tried=%d\n", file.c_str(),
                        answer.won ? "won" : "lost", strokes, answerInk, budget, Joined(played.water).c_str(),
                        Joined(played.answer).c_str(), straight.c_str(), tried);
            std::fflush(stdout);
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    std::filesystem::remove(data.string() + ".prefs.json", ec);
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
        try {
            if (a == "--grid" && i + 1 < argc) {
                std::string v = argv[++i];
                settings.grid = std::stof(v);
                if (!(settings.grid >= 0.2f && settings.grid <= 5)) return Usage();
                passOn.insert(passOn.end(), {a, v});
            } else if (a == "--no-search") {
                settings.search = false;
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
    if (jobs == 0) jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (files.size() == 1) return RunHere(files.front(), settings);

    // A search over a level of long routes can replay some hundred strokes: give each worker half an hour.
    ToolsLevelCheck::WorkerPool pool("/proc/self/exe", passOn, jobs, 1800);
    int code = 0;
    for (const ToolsLevelCheck::WorkerPool::Outcome& o : pool.Run(files)) {
        if (!o.output.empty()) {
            std::fputs(o.output.c_str(), stdout);
        } else {
            std::printf("%s lost strokes=0 ink=0/0 water=- answer=- straight=none tried=0\n", o.file.c_str());
            std::fprintf(stderr, "levelstats: the run of %s ended abnormally (%s)\n", o.file.c_str(), o.status.c_str());
        }
        if (o.exitCode != 0) code = 1;
    }
    std::fflush(stdout);
    return code;
}
