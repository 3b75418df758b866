/*
 * Sets up the water surface on waking and tints it with the equipped water skin on start; later
 * colour changes go through SetColor.
 */
#include "puzzle/water/WaterCamera.h"

#include "economy/cosmetics/Cosmetics.h"
#include "puzzle/water/WaterSurface.h"

namespace Water {

void WaterCamera::Describe(Engine::TypeBuilder& t) { t.Field("waterRenderer", &WaterCamera::waterRenderer); }

void WaterCamera::Awake() {
    SceneSingleton<WaterCamera>::Awake();
    EnsureSurface();
}

void WaterCamera::Start() { SetColor(Cosmetics::GetUsedWater().color); }

// A surface already set wins, then one found among the children, then a new one, so repeated calls
// add nothing.
void WaterCamera::EnsureSurface() {
    if (!waterRenderer) waterRenderer = GetComponentInChildren<WaterSurface>(true);
    if (!waterRenderer) waterRenderer = gameObject()->AddComponent<WaterSurface>();
    waterRenderer->SetSortingLayerName("Water");
}

void WaterCamera::SetColor(Engine::Color color) {
    EnsureSurface();
    waterRenderer->color = color;
}

Engine::Color WaterCamera::color() const { return waterRenderer ? waterRenderer->color : Engine::Color{}; }

}  // namespace Water
