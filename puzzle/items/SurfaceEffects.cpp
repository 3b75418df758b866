/*
 * Swaps a water drop for a pooled ice piece or steam puff and gives the drop back to its pool.
 */
#include "puzzle/items/SurfaceEffects.h"

#include "foundation/pools/PoolIds.h"
#include "foundation/pools/Spawner.h"
#include "puzzle/items/FreezeItem.h"
#include "puzzle/water/WaterDestroyer.h"

namespace Water::Items {

Engine::GameObject* FreezeDrop(Engine::GameObject& drop) {
    auto* spawner = Dorvel::Spawner::Instance();
    Engine::GameObject* ice = spawner ? spawner->Spawn(Dorvel::PoolIds::Ice) : nullptr;
    if (!ice) return nullptr;
    ice->transform()->SetParent(FreezeItem::EnsureIceContainer());
    ice->transform()->SetPosition(drop.transform()->position());
    ice->transform()->SetLocalScale(drop.transform()->localScale());
    // Comes last because the ice copies its position and scale from the drop.
    ReturnToPool(&drop);
    return ice;
}

// The drop goes back even when no puff can be spawned.
void EvaporateDrop(Engine::GameObject& drop, Engine::Vec2 point) {
    if (auto* spawner = Dorvel::Spawner::Instance())
        if (Engine::GameObject* steam = spawner->Spawn(Dorvel::PoolIds::Steam)) steam->transform()->SetPosition(point);
    ReturnToPool(&drop);
}

}  // namespace Water::Items
