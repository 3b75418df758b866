#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

// JSON forms of the engine's value types, used by templates, scenes and game data.
// Vec2: [x, y] or {"x": x, "y": y}. Color: "#rrggbb", "#rrggbbaa" or [r, g, b, a] in 0..1.
// Rect: [x, y, width, height].
namespace Engine {

using Json = nlohmann::json;

void to_json(Json& j, const Vec2& v);
void from_json(const Json& j, Vec2& v);
void to_json(Json& j, const Color& c);
void from_json(const Json& j, Color& c);
void to_json(Json& j, const Rect& r);
void from_json(const Json& j, Rect& r);

// Parses without throwing; a parse error is logged with the source named and gives nullopt.
std::optional<Json> ParseJson(std::string_view text, const std::string& source);

}  // namespace Engine
