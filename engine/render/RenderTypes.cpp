/*
 * Ties the render component classes to the names the type registry knows them by; it has to run
 * before those names are looked up there.
 */
#include "engine/render/RenderTypes.h"

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine {

void RegisterRenderTypes() {
    auto& r = TypeRegistry::Instance();
    r.Register<Camera>("Camera");
    r.Register<SpriteRenderer>("SpriteRenderer");
    r.Register<LineRenderer>("LineRenderer");
    r.Register<ShapeRenderer>("ShapeRenderer");
    r.Register<ParticleSystem>("ParticleSystem");
}

}  // namespace Engine
