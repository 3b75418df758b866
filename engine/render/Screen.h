#pragma once
#include "engine/core/Math.h"

namespace Engine {

// The drawable screen. Screen coordinates everywhere in the engine are pixels with the origin at the
// bottom-left corner and y up, like world coordinates. Updated by the RenderSystem every frame.
class Screen {
public:
    static int width();        // pixels (540 until a RenderSystem reports)
    static int height();       // pixels (960 until a RenderSystem reports)
    static float dpi();        // dots per inch (160 headless)
    static float pointScale(); // pixels per window point: 2 on a typical high-DPI display, else 1
    static float aspect() { return height() > 0 ? static_cast<float>(width()) / static_cast<float>(height()) : 1.0f; }

    // A window point as SDL reports pointer positions (points, origin top-left, y down) to screen pixels.
    static Vec2 FromWindowPoint(Vec2 windowPoint);

    // Engine internal: set by the RenderSystem.
    static void Set(int width, int height, float dpi, float pointScale);
};

}  // namespace Engine
