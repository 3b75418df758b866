#pragma once
#include "engine/core/Component.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/resources/TypeRegistry.h"

namespace Water::Items {

// Keeps a level piece's body still (kinematic) until the level's simulation starts.
class SleepStart : public Engine::Component {
public:
    // The piece's body; when the template leaves it unset, the object's own body is found and made
    // kinematic at creation. A body set by the template keeps the type the template gave it.
    Engine::Rigidbody2D* rb = nullptr;

    static void Describe(Engine::TypeBuilder& t);
    void Awake() override;
    // Makes the body dynamic.
    void Simulate();

private:
    Engine::Rigidbody2D* body();
};

}  // namespace Water::Items
