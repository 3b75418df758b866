#pragma once
#include "engine/core/Component.h"
#include "engine/resources/TypeRegistry.h"

namespace Dorvel {

// Puts its object at a fixed place among its siblings when created (drawing order of the interface).
class UIOrder : public Engine::Component {
public:
    int index = 0;  // sibling position; past the end means last

    void Awake() override { transform()->SetSiblingIndex(index); }

    static void Describe(Engine::TypeBuilder& t) { t.Field("index", &UIOrder::index); }
};

}  // namespace Dorvel
