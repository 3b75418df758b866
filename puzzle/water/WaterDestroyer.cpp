#include "puzzle/water/WaterDestroyer.h"

#include "engine/physics/Collider2D.h"
#include "foundation/pools/Spawner.h"

namespace Water {

void ReturnToPool(Engine::GameObject* object) {
    if (!object || object->isDestroyed()) return;
    if (auto* spawner = Dorvel::Spawner::Instance()) {
        spawner->UnSpawn(object);
        if (!object->activeSelf()) return;
    }
    // Not one of the spawner's objects (its pool went with an earlier scene): nobody else will free it.
    Engine::Destroy(object);
}

void WaterDestroyer::SetEnabled(bool enabled) {
    if (auto* c = GetComponent<Engine::Collider2D>()) c->SetEnabled(enabled);
}

void WaterDestroyer::OnTriggerEnter2D(Engine::Collider2D* other) {
    if (!other || !other->gameObject()->CompareTag("Drop")) return;
    ReturnToPool(other->gameObject());
}

}  // namespace Water
