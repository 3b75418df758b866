#pragma once

namespace Engine {
class GameObject;
class RenderContext;
}  // namespace Engine

namespace Engine::UI {

class Canvas;

// Draws a canvas tree: parents before children, siblings in order, canvas-group alpha applied,
// masks clipping their children.
class CanvasPainter {
public:
    static void Paint(Canvas& canvas, RenderContext& context);

private:
    static void PaintObject(GameObject* object, RenderContext& context, float alpha, float scale);
};

}  // namespace Engine::UI
