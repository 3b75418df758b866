#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "puzzle/level/LevelText.h"

namespace ToolsLevelStats {

// A stroke of a level's answer in world coordinates, as its hint drawing has it.
struct Stroke {
    std::vector<Engine::Vec2> points;
};

// A rectangle of the level (a no-draw zone): centre, half size, rotation in degrees.
struct Area {
    Engine::Vec2 center, half;
    float rotation = 0;
};

// The level's answer: one stroke per hint drawing, in drawing order.
std::vector<Stroke> AnswerOf(const std::vector<Water::LevelEntry>& entries);

// The level text with its answer replaced by `strokes`.
std::string WithAnswer(const std::vector<Water::LevelEntry>& entries, const std::vector<Stroke>& strokes);

// The level text without any object of template `kind`; the answer stays.
std::string Without(const std::vector<Water::LevelEntry>& entries, const std::string& kind);

// Whether the level has any object of template `kind`.
bool Holds(const std::vector<Water::LevelEntry>& entries, const std::string& kind);

// The rectangles of every object of template `kind` with a record {"size": {x, y}}.
std::vector<Area> AreasOf(const std::vector<Water::LevelEntry>& entries, const std::string& kind);

// Whether the segment a-b crosses the area, widened by `margin` on each side.
bool Crosses(const Area& area, Engine::Vec2 a, Engine::Vec2 b, float margin);

// The answers with one end point of one stroke moved by `step` to each of its eight neighbours on a
// grid (along x, along y and diagonally): eight answers per end point, two end points per stroke.
std::vector<std::vector<Stroke>> Nudged(const std::vector<Stroke>& answer, float step);

}  // namespace ToolsLevelStats
