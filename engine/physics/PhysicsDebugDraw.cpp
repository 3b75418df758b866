/*
 * Draws the physics world's outlines over the picture as a render overlay. Attaching registers a
 * callback that collects the outlines afresh on each draw and converts them to screen points; the
 * id it returns is what detaching needs to remove it.
 */
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

// The callback keeps a reference to world, so the overlay must be removed before that world is
// destroyed. On failure the result is -1, which DetachPhysicsDebugDraw ignores.
int AttachPhysicsDebugDraw(PhysicsWorld& world) {
    RenderSystem* render = RenderSystem::Current();
    if (!render) {
        Log::Warning("The physics debug view needs a render system; nothing is drawn.");
        return -1;
    }
    // Above everything else: the outlines are for the developer, not part of the picture.
    return render->AddOverlay(
        [&world](RenderContext& ctx) {
            Camera* camera = Camera::main();
            if (!camera) return;
            std::vector<Vec2> pixels;
            for (const PhysicsDebugOutline& o : world.CollectDebugOutlines()) {
                pixels.clear();
                for (Vec2 p : o.points) pixels.push_back(camera->WorldToScreenPoint(p));
                ctx.DrawPolyline(pixels, 1.5f, o.color, o.closed);
            }
        },
        1000000);
}

void DetachPhysicsDebugDraw(int overlayId) {
    if (overlayId < 0) return;
    if (RenderSystem* render = RenderSystem::Current()) render->RemoveOverlay(overlayId);
}

}  // namespace Engine
