#pragma once

namespace Engine {

// Registers Camera, SpriteRenderer, LineRenderer, ShapeRenderer and ParticleSystem with the type registry.
void RegisterRenderTypes();

}  // namespace Engine
