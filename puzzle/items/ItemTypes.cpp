#include "puzzle/items/ItemTypes.h"

#include "engine/resources/TypeRegistry.h"
#include "puzzle/items/Metadata.h"

namespace Water::Items {

void RegisterItemTypes() {
    auto& registry = Engine::TypeRegistry::Instance();
    registry.Register<Metadata>("Metadata");
}

}  // namespace Water::Items
