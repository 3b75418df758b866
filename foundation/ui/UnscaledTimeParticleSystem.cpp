/*
 * Switches a particle effect and its children to unscaled time and remembers each one's former
 * setting for OnDisable to restore.
 */
#include "foundation/ui/UnscaledTimeParticleSystem.h"

namespace Dorvel {

void UnscaledTimeParticleSystem::Awake() {
    if (!particles) particles = GetComponent<Engine::ParticleSystem>();
}

void UnscaledTimeParticleSystem::OnEnable() {
    // Restores first, or a repeated OnEnable would record the switched value as the original.
    OnDisable();
    Engine::ParticleSystem* root = particles.get();
    if (!root) return;
    // The effect with its children, as one effect plays.
    for (Engine::ParticleSystem* ps : root->gameObject()->GetComponentsInChildren<Engine::ParticleSystem>(true)) {
        switched_.push_back({ps, ps->useUnscaledTime});
        ps->useUnscaledTime = true;
    }
}

void UnscaledTimeParticleSystem::OnDisable() {
    for (auto& [ps, before] : switched_)
        if (ps) ps->useUnscaledTime = before;
    switched_.clear();
}

}  // namespace Dorvel
