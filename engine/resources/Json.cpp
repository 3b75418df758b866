/*
 * Converts points, colours and rectangles to and from JSON, and parses JSON text. nlohmann::json
 * finds the conversions by argument type, so get<Vec2>() ends up in the matching from_json here. A
 * value of the wrong shape throws out of get, while ParseJson turns the parser's exceptions into a
 * log line and nullopt.
 */
#include "engine/resources/Json.h"

#include "engine/core/Log.h"

namespace Engine {

void to_json(Json& j, const Vec2& v) { j = Json::array({v.x, v.y}); }

void from_json(const Json& j, Vec2& v) {
    if (j.is_array() && j.size() >= 2) {
        v = {j[0].get<float>(), j[1].get<float>()};
    } else if (j.is_object()) {
        // A missing coordinate counts as 0: {"x": 3} gives (3, 0).
        v = {j.value("x", 0.0f), j.value("y", 0.0f)};
    } else if (j.is_number()) {
        float s = j.get<float>();
        v = {s, s};
    } else {
        throw Json::type_error::create(302, "a point needs [x, y]", &j);
    }
}

void to_json(Json& j, const Color& c) {
    // Room for '#', eight hex digits and the terminating zero: 1 + 8 + 1 = 10.
    char buf[10];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x%02x", c.r8(), c.g8(), c.b8(), c.a8());
    j = buf;
}

void from_json(const Json& j, Color& c) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // The fallback lies outside 0..1, so it cannot be mistaken for a colour written in hex; c
        // is assigned only after the check.
        Color bad{-1, -1, -1, -1};
        Color parsed = Color::FromHex(s.c_str(), bad);
        if (parsed == bad) throw Json::type_error::create(302, "a colour needs #rrggbb or #rrggbbaa", &j);
        c = parsed;
    } else if (j.is_array() && j.size() >= 3) {
        c = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() > 3 ? j[3].get<float>() : 1.0f};
    } else {
        throw Json::type_error::create(302, "a colour needs #rrggbb or [r, g, b, a]", &j);
    }
}

void to_json(Json& j, const Rect& r) { j = Json::array({r.x, r.y, r.width, r.height}); }

void from_json(const Json& j, Rect& r) {
    if (!j.is_array() || j.size() < 4) throw Json::type_error::create(302, "a rectangle needs [x, y, w, h]", &j);
    r = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

std::optional<Json> ParseJson(std::string_view text, const std::string& source) {
    try {
        // The last argument lets the parser skip comments in the text.
        return Json::parse(text, nullptr, true, true);
    } catch (const Json::exception& e) {
        // Not only syntax: a number past a double's range ("1e400") is an out_of_range error.
        Log::Error("The JSON of " + source + " cannot be read: " + e.what());
        return std::nullopt;
    }
}

}  // namespace Engine
