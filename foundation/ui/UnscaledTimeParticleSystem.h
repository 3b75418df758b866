#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/TypeRegistry.h"

namespace Dorvel {

// Keeps a particle effect (and the effects below it) running on real time while enabled, so that it
// plays while game time is stopped; disabling gives the effects back their own clock setting.
class UnscaledTimeParticleSystem : public Engine::Component {
public:
    Engine::WeakRef<Engine::ParticleSystem> particles;  // the effect; the one on this object when not set

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Describe(Engine::TypeBuilder& t) { t.Field("particles", &UnscaledTimeParticleSystem::particles); }

private:
    // Each effect switched to real time, with its own setting before.
    std::vector<std::pair<Engine::WeakRef<Engine::ParticleSystem>, bool>> switched_;
};

}  // namespace Dorvel
