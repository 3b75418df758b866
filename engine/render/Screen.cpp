/*
 * Holds one shared set of screen measures, with defaults that apply until Set() is first called.
 */
#include "engine/render/Screen.h"

namespace Engine {
namespace {
struct State {
    int width = 540, height = 960;
    float dpi = 160, pointScale = 1;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }
float Screen::dpi() { return state().dpi; }
float Screen::pointScale() { return state().pointScale; }

Vec2 Screen::FromWindowPoint(Vec2 p) {
    const State& s = state();
    // At scale 2 and height 1920, the point (100, 50) becomes (200, 1820).
    return {p.x * s.pointScale, static_cast<float>(s.height) - p.y * s.pointScale};
}

void Screen::Set(int width, int height, float dpi, float pointScale) {
    State& s = state();
    // Values of zero or less are ignored, keeping the last good one.
    if (width > 0) s.width = width;
    if (height > 0) s.height = height;
    if (dpi > 0) s.dpi = dpi;
    if (pointScale > 0) s.pointScale = pointScale;
}

}  // namespace Engine
