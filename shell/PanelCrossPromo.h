#pragma once
#include "engine/core/Component.h"
#include "engine/resources/TypeRegistry.h"

namespace Engine {
class GameObject;
}

namespace Water {

// The cross-promotion slot of the menu over the level. This edition has no promotion to show: the slot
// hides its frame and placeholder when made and switches itself off again whenever it is switched on.
class PanelCrossPromo : public Engine::Component {
public:
    Engine::GameObject* frame = nullptr;
    Engine::GameObject* placeholder = nullptr;

    static void Describe(Engine::TypeBuilder& t);
    void Awake() override;
    void OnEnable() override;
};

}  // namespace Water
