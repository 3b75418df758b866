#pragma once
#include "engine/core/Component.h"
#include "engine/resources/TypeRegistry.h"

namespace Dorvel {

// A rewarded-video button that pulses between its own scale and targetScale.
class WatchVideoButton : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder& t);

    int direction = 1;
    float lerp = 0;            // 0: startScale, 1: targetScale
    float startScale = 1;      // the object's x scale at start
    float targetScale = 1.08f;
    float speed = 1.5f;        // lerp units per second

    void Start() override;
    void Update() override;
};

}  // namespace Dorvel
