#include "puzzle/level/LevelTypes.h"

#include "engine/resources/TypeRegistry.h"
#include "puzzle/items/ItemTypes.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/LevelDirectory.h"

namespace Water {

void RegisterLevelTypes() {
    Items::RegisterItemTypes();
    auto& registry = Engine::TypeRegistry::Instance();
    registry.Register<LevelController>("LevelController");
    registry.Register<GameController>("GameController");
    registry.Register<LevelDirectory>("LevelDirectory");
}

}  // namespace Water
