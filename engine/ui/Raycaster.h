#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

class Canvas;
class Graphic;

// Hit tests against every canvas: canvases by sorting order (highest first), then within a canvas
// in reverse drawing order (later siblings and children over earlier ones). Inactive objects,
// subtrees whose canvas group does not block the pointer and points outside a mask are skipped.
class Raycaster {
public:
    // Canvases in drawing order (lowest sorting order first, then creation order).
    static std::vector<Canvas*> CanvasesInDrawOrder();
    // The top-most raycast target under the point, or null.
    static Graphic* RaycastTop(Vec2 screen);
    // Every raycast target under the point, top-most first.
    static std::vector<Graphic*> RaycastAll(Vec2 screen);

private:
    static void Collect(GameObject* object, Vec2 screen, std::vector<Graphic*>& out, bool firstOnly);
};

}  // namespace Engine::UI
