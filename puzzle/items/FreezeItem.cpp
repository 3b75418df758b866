#include "puzzle/items/FreezeItem.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "puzzle/items/Record.h"
#include "puzzle/items/SurfaceEffects.h"
#include "puzzle/water/WaterDestroyer.h"

namespace Water::Items {

Engine::Transform* FreezeItem::IceContainer() {
    Engine::GameObject* go = iceContainer_.get();
    return go && !go->isDestroyed() ? go->transform() : nullptr;
}

Engine::Transform* FreezeItem::EnsureIceContainer() {
    if (Engine::Transform* t = IceContainer()) return t;
    Engine::GameObject* go = Engine::GameObject::Create("Ice Container");
    iceContainer_ = go;
    return go->transform();
}

void FreezeItem::ClearIces() {
    Engine::Transform* container = IceContainer();
    if (!container) return;
    // Each pass must shorten the list, or a piece that will not leave would hold the loop forever.
    while (container->childCount() > 0) {
        int before = container->childCount();
        Engine::GameObject* ice = container->GetChild(0)->gameObject();
        ice->transform()->SetParent(nullptr);
        ReturnToPool(ice);
        if (container->childCount() >= before) break;
    }
}

void FreezeItem::Describe(Engine::TypeBuilder&) {}

void FreezeItem::Awake() { EnsureIceContainer(); }

void FreezeItem::OnCollisionEnter2D(const Engine::Collision2D& collision) { OnContact(collision); }

void FreezeItem::OnContact(const Engine::Collision2D& collision) {
    Engine::GameObject* other = collision.gameObject();
    onContact.Invoke(other);
    // A drop that already went back to its pool in this step makes no ice.
    if (!other || other->isDestroyed() || !other->CompareTag("Drop") || !other->activeInHierarchy()) return;
    FreezeDrop(*other);
}

}  // namespace Water::Items
