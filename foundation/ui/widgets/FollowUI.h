#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine {
class Transform;
namespace UI {
class RectTransform;
}
}  // namespace Engine

namespace Dorvel {

// Places a world object, once at start, where an interface element is on screen (or where another
// world object is), plus an offset. It does not follow later movement.
class FollowUI : public Engine::Component {
public:
    static void Describe(Engine::TypeBuilder& t);

    Engine::UI::RectTransform* rectTransform = nullptr;  // optional interface element
    Engine::Transform* basicTransform = nullptr;         // used when rectTransform is empty
    Engine::Vec2 offset{};                               // world units

    void Start() override;
};

}  // namespace Dorvel
