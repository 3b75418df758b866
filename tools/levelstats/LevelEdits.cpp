/*
 * Turns split level entries into geometry and back into level text, so a level can be replayed
 * with other strokes or without some items. Answers come out of the Metadata record in world
 * coordinates, can be shifted slightly at their ends, and go back in as hints. Rectangular items
 * are read as rotated areas against which a stroke segment can be tested. The functions share no
 * state, and those that edit work on copies, leaving the caller's entries as they were.
 */
#include "tools/levelstats/LevelEdits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace ToolsLevelStats {

namespace {

// A missing key, a value of another type or a parent that is no object all read as 0, so damaged
// records need no checks at the call sites.
float Number(const nlohmann::json& j, const char* key) {
    return j.is_object() && j.contains(key) && j[key].is_number() ? j[key].get<float>() : 0.0f;
}

}  // namespace

std::vector<Stroke> AnswerOf(const std::vector<Water::LevelEntry>& entries) {
    std::vector<Stroke> out;
    for (const Water::LevelEntry& e : entries) {
        if (e.templateName != "Metadata") continue;
        // With exceptions turned off, malformed JSON yields a discarded value, which fails the
        // is_object test below instead of throwing.
        nlohmann::json meta = nlohmann::json::parse(e.itemData, nullptr, false);
        if (!meta.is_object() || !meta.contains("hints") || !meta["hints"].is_array()) continue;
        for (const nlohmann::json& h : meta["hints"]) {
            if (!h.is_object()) continue;
            Engine::Vec2 origin{0, 0};
            if (h.contains("position")) origin = {Number(h["position"], "x"), Number(h["position"], "y")};
            float rotation = Number(h, "rotation");
            Stroke stroke;
            if (h.contains("points") && h["points"].is_array())
                for (const nlohmann::json& p : h["points"]) {
                    // Hint points are stored relative to the hint's position and before its
                    // rotation, so they are rotated first and then shifted.
                    Engine::Vec2 local = Engine::Vec2::Rotate({Number(p, "x"), Number(p, "y")}, rotation);
                    stroke.points.push_back({origin.x + local.x, origin.y + local.y});
                }
            // A hint object without points still adds an empty stroke, which WithAnswer and Nudged
            // skip.
            out.push_back(stroke);
        }
    }
    return out;
}

std::string WithAnswer(const std::vector<Water::LevelEntry>& entries, const std::vector<Stroke>& strokes) {
    nlohmann::json hints = nlohmann::json::array();
    for (const Stroke& s : strokes) {
        if (s.points.empty()) continue;
        // The first point becomes the hint's position and the rotation is 0: a stroke from (2, 5)
        // to (4, 4) is stored at (2, 5) with points (0, 0) and (2, -1), which AnswerOf turns back
        // into the same line.
        Engine::Vec2 origin = s.points.front();
        nlohmann::json points = nlohmann::json::array();
        for (Engine::Vec2 p : s.points) points.push_back({{"x", p.x - origin.x}, {"y", p.y - origin.y}});
        hints.push_back({{"position", {{"x", origin.x}, {"y", origin.y}, {"z", 0}}}, {"rotation", 0}, {"points", points}});
    }
    std::vector<Water::LevelEntry> out = entries;
    for (Water::LevelEntry& e : out) {
        if (e.templateName != "Metadata") continue;
        nlohmann::json meta = nlohmann::json::parse(e.itemData, nullptr, false);
        // An unreadable Metadata record is kept unchanged, so the joined text then carries none of
        // the new strokes.
        if (!meta.is_object()) continue;
        meta["hints"] = hints;
        e.itemData = meta.dump();
    }
    return Water::LevelText::Join(out);
}

std::string Without(const std::vector<Water::LevelEntry>& entries, const std::string& kind) {
    std::vector<Water::LevelEntry> out;
    std::copy_if(entries.begin(), entries.end(), std::back_inserter(out),
                 [&](const Water::LevelEntry& e) { return e.templateName != kind; });
    return Water::LevelText::Join(out);
}

bool Holds(const std::vector<Water::LevelEntry>& entries, const std::string& kind) {
    return std::any_of(entries.begin(), entries.end(), [&](const Water::LevelEntry& e) { return e.templateName == kind; });
}

std::vector<Area> AreasOf(const std::vector<Water::LevelEntry>& entries, const std::string& kind) {
    std::vector<Area> out;
    for (const Water::LevelEntry& e : entries) {
        if (e.templateName != kind) continue;
        float x = 0, y = 0, rot = 0, sx = 1, sy = 1;
        // Only x and y are required; a shorter transform keeps rotation 0 and scale 1.
        if (std::sscanf(e.transformData.c_str(), "%f %f %f %f %f", &x, &y, &rot, &sx, &sy) < 2) continue;
        nlohmann::json record = nlohmann::json::parse(e.itemData, nullptr, false);
        Engine::Vec2 size{1, 1};
        // Without a size the area is 1 by 1, but a size lacking one axis gets 0 there.
        if (record.is_object() && record.contains("size")) size = {Number(record["size"], "x"), Number(record["size"], "y")};
        // The absolute value keeps half extents positive under a mirrored scale: width 4 at scale
        // -0.5 gives 1.
        out.push_back({{x, y}, {std::abs(size.x * sx) / 2, std::abs(size.y * sy) / 2}, rot});
    }
    return out;
}

bool Crosses(const Area& area, Engine::Vec2 a, Engine::Vec2 b, float margin) {
    // In the area's own frame the rectangle is axis-aligned: clip the segment against it (slab test).
    Engine::Vec2 p = Engine::Vec2::Rotate({a.x - area.center.x, a.y - area.center.y}, -area.rotation);
    Engine::Vec2 q = Engine::Vec2::Rotate({b.x - area.center.x, b.y - area.center.y}, -area.rotation);
    float t0 = 0, t1 = 1;
    const float from[2] = {p.x, p.y}, delta[2] = {q.x - p.x, q.y - p.y};
    const float half[2] = {area.half.x + margin, area.half.y + margin};
    for (int axis = 0; axis < 2; ++axis) {
        // A segment hardly moving along this axis would divide by almost zero; it lies within the
        // slab for its whole length or not at all.
        if (std::abs(delta[axis]) < 1e-6f) {
            if (std::abs(from[axis]) > half[axis]) return false;
            continue;
        }
        // u and v are the fractions of the segment where it meets the two sides. From -3 to 1
        // against a half width of 1 they are 0.5 and 1, so its second half is inside.
        float u = (-half[axis] - from[axis]) / delta[axis], v = (half[axis] - from[axis]) / delta[axis];
        if (u > v) std::swap(u, v);
        t0 = std::max(t0, u);
        t1 = std::min(t1, v);
        // Entering one slab after leaving the other means a miss; equality passes, so touching a
        // corner counts as crossing.
        if (t0 > t1) return false;
    }
    return true;
}

// Each variant moves one end of one stroke to one of eight neighbouring positions, so two strokes
// of several points give 2 * 2 * 8 = 32 answers.
std::vector<std::vector<Stroke>> Nudged(const std::vector<Stroke>& answer, float step) {
    std::vector<std::vector<Stroke>> out;
    for (size_t s = 0; s < answer.size(); ++s) {
        const size_t n = answer[s].points.size();
        if (n == 0) continue;
        for (size_t end : {size_t{0}, n - 1}) {
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) {
                    if (dx == 0 && dy == 0) continue;
                    std::vector<Stroke> moved = answer;
                    moved[s].points[end].x += dx * step;
                    moved[s].points[end].y += dy * step;
                    out.push_back(std::move(moved));
                }
            // Both ends of a one-point stroke are the same point, and a second pass would repeat
            // its eight variants.
            if (n == 1) break;
        }
    }
    return out;
}

}  // namespace ToolsLevelStats
