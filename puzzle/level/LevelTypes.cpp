/*
 * Fills the shared type registry, first through the registration function of each component group,
 * then with the three session components named here. The quoted names are the registration keys,
 * so renaming a class does not change them.
 */
#include "puzzle/level/LevelTypes.h"

#include "engine/resources/TypeRegistry.h"
#include "puzzle/drawing/DrawingTypes.h"
#include "puzzle/items/InteractiveItemTypes.h"
#include "puzzle/items/ItemTypes.h"
#include "puzzle/items/PassiveItemTypes.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/LevelDirectory.h"
#include "puzzle/level/ThumbnailCapturer.h"
#include "puzzle/water/WaterTypes.h"

namespace Water {

void RegisterLevelTypes() {
    Items::RegisterItemTypes();
    Items::RegisterInteractiveItemTypes();
    Items::RegisterPassiveItemTypes();
    // Adds ThumbnailCapturer to the same registry, so it needs no line below.
    RegisterPreviewTypes();
    RegisterWaterTypes();
    RegisterDrawingTypes();
    auto& registry = Engine::TypeRegistry::Instance();
    registry.Register<LevelController>("LevelController");
    registry.Register<GameController>("GameController");
    registry.Register<LevelDirectory>("LevelDirectory");
}

}  // namespace Water
