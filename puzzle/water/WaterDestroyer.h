#pragma once
#include "engine/physics/CollisionHandler2D.h"
#include "engine/resources/TypeRegistry.h"
#include "foundation/singleton/SceneSingleton.h"

namespace Water {

// The kill zone under the level: a trigger that returns every drop entering it to its pool.
class WaterDestroyer : public Dorvel::SceneSingleton<WaterDestroyer>, public Engine::CollisionHandler2D {
public:
    const char* typeName() const override { return "WaterDestroyer"; }
    static void Describe(Engine::TypeBuilder&) {}

    // Switches the trigger collider on or off.
    void SetEnabled(bool enabled);
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
};

// Hands a pooled object back to the level's spawner; destroys it when no spawner holds it.
void ReturnToPool(Engine::GameObject* object);

}  // namespace Water
