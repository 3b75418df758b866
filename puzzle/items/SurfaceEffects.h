#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Water::Items {

// Takes an ice piece from the "ice" pool and lays it under the ice container where the drop is, at the
// drop's scale; the drop goes back to its pool. Null when there is no "ice" pool (the drop stays).
Engine::GameObject* FreezeDrop(Engine::GameObject& drop);
// Puts a puff from the "steam" pool at the point and returns the drop to its pool.
void EvaporateDrop(Engine::GameObject& drop, Engine::Vec2 point);

}  // namespace Water::Items
