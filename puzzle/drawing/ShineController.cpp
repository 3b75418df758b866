/*
 * Takes sparkle effects from a pool, fits each emission band to the width of its target's box and
 * moves the effect along with that target after the frame's updates. The list of shine and target
 * pairs is the state the methods share: Spawn adds a pair, LateUpdate drops a pair whose target is
 * gone, and ClearShines, also run on destroy, empties the list.
 */
#include "puzzle/drawing/ShineController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/pools/PoolIds.h"
#include "foundation/pools/Spawner.h"

namespace Water {
namespace {

void Return(Engine::GameObject* shine) {
    if (!shine) return;
    if (auto* spawner = Dorvel::Spawner::Instance()) spawner->UnSpawn(shine);
}

}  // namespace

void ShineController::Spawn(Engine::Transform* target) {
    if (!target) return;
    auto* spawner = Dorvel::Spawner::Instance();
    Engine::GameObject* shine = spawner ? spawner->Spawn(Dorvel::PoolIds::Shine) : nullptr;
    if (!shine) return;
    shine->transform()->SetLocalPosition(target->position());
    assigned_.push_back({shine, target->gameObject()});
    float width = 0;
    if (auto* box = target->gameObject()->GetComponent<Engine::BoxCollider2D>()) width = box->size().x;
    shine->transform()->SetRotation(target->rotation());
    if (auto* particles = shine->GetComponentInChildren<Engine::ParticleSystem>(true)) {
        particles->shapeScale = {width, kBandHeight};
        // A wider segment emits more: a width of 2 gives 3 + 9 x 2 = 21, and a target without a
        // box keeps the base 3.
        particles->rateMultiplier = kBaseRate + kRatePerUnit * width;
        // A pooled effect can still hold particles from its last use.
        particles->Clear();
        particles->Play();
    }
}

void ShineController::LateUpdate() {
    for (size_t i = 0; i < assigned_.size();) {
        Engine::GameObject* target = assigned_[i].target.get();
        Engine::GameObject* shine = assigned_[i].shine.get();
        if (!target) {
            Return(shine);
            assigned_.erase(assigned_.begin() + static_cast<std::ptrdiff_t>(i));
            // The next pair has moved into slot i, so the index must not advance.
            continue;
        }
        if (shine) shine->transform()->SetPositionAndRotation(target->transform()->position(), target->transform()->rotation());
        ++i;
    }
}

void ShineController::ClearShines() {
    while (!assigned_.empty()) {
        Engine::GameObject* shine = assigned_.front().shine.get();
        assigned_.erase(assigned_.begin());
        Return(shine);
    }
}

void ShineController::OnDestroy() {
    ClearShines();
    SceneSingleton::OnDestroy();
}

}  // namespace Water
