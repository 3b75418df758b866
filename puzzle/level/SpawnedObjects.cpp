/*
 * Passes the level session's requests on to the classes that own the drops, the ice and the water
 * surface, and keeps no state itself.
 */
#include "puzzle/level/SpawnedObjects.h"

#include "economy/cosmetics/Cosmetics.h"
#include "puzzle/items/FreezeItem.h"
#include "puzzle/items/Ice.h"
#include "puzzle/water/Pipe.h"
#include "puzzle/water/WaterCamera.h"

namespace Water {

void SpawnedObjects::ApplyWaterColor() {
    Engine::Color color = Cosmetics::GetUsedWater().color;
    // Without a water camera the ice colour is still set.
    if (auto* camera = WaterCamera::Instance()) camera->SetColor(color);
    Items::Ice::color = color;
}

void SpawnedObjects::Clear() {
    Items::Pipe::ClearWaters();
    Items::FreezeItem::ClearIces();
}

}  // namespace Water
