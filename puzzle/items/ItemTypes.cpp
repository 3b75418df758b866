/*
 * Registers basic item components under fixed text names, which must happen before a template that
 * names one of them is loaded.
 */
#include "puzzle/items/ItemTypes.h"

#include "engine/resources/TypeRegistry.h"
#include "puzzle/items/Board.h"
#include "puzzle/items/Metadata.h"
#include "puzzle/items/SleepStart.h"

namespace Water::Items {

void RegisterItemTypes() {
    auto& registry = Engine::TypeRegistry::Instance();
    registry.Register<Metadata>("Metadata");
    registry.Register<SleepStart>("SleepStart");
    registry.Register<Board>("Board");
    registry.Register<BoardStatic>("BoardStatic");
}

}  // namespace Water::Items
