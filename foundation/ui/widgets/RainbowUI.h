#pragma once
#include "engine/core/Component.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine::UI {
class RectTransform;
}

namespace Dorvel {

// A rainbow strip that scrolls endlessly: it moves by `speed` each second and jumps back by `endX`
// once it has travelled that far. The strip's picture repeats after |endX| units.
class RainbowUI : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder& t);

    Engine::UI::RectTransform* rainbow = nullptr;  // the strip
    float speed = -25.6f;                          // canvas units per second
    float endX = -256;

    void Update() override;
};

}  // namespace Dorvel
