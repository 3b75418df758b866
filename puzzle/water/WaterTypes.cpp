/*
 * Enters the water components into the shared type registry, each under a string key. The key
 * drops the namespace, so Items::Pipe goes in as plain "Pipe"; renaming a class need not change
 * its key.
 */
#include "puzzle/water/WaterTypes.h"

#include "engine/resources/TypeRegistry.h"
#include "puzzle/water/Glass.h"
#include "puzzle/water/Pipe.h"
#include "puzzle/water/WaterCamera.h"
#include "puzzle/water/WaterDestroyer.h"
#include "puzzle/water/WaterDrop.h"
#include "puzzle/water/WaterSurface.h"

namespace Water {

void RegisterWaterTypes() {
    auto& registry = Engine::TypeRegistry::Instance();
    registry.Register<Items::Pipe>("Pipe");
    registry.Register<Items::Glass>("Glass");
    registry.Register<WaterDrop>("WaterDrop");
    registry.Register<WaterDestroyer>("WaterDestroyer");
    registry.Register<WaterCamera>("WaterCamera");
    registry.Register<WaterSurface>("WaterSurface");
}

}  // namespace Water
