/*
 * Enters the interactive level components and ink effects into the shared type registry, each
 * under a text name, so that they can be found by that name.
 */
#include "puzzle/items/InteractiveItemTypes.h"

#include "engine/resources/TypeRegistry.h"
#include "puzzle/drawing/RainbowController.h"
#include "puzzle/drawing/ShineController.h"
#include "puzzle/items/Balloon.h"
#include "puzzle/items/Fish.h"
#include "puzzle/items/Key.h"
#include "puzzle/items/Label.h"
#include "puzzle/items/Mooncake.h"
#include "puzzle/items/PowerItems.h"
#include "puzzle/items/WorldText.h"

namespace Water::Items {

// Has to run before anything looks up one of these names.
void RegisterInteractiveItemTypes() {
    auto& registry = Engine::TypeRegistry::Instance();
    // The text is the lookup key and is independent of the C++ name: renaming a class leaves it
    // unchanged, while editing the text breaks data that still uses the old one.
    registry.Register<Fish>("Fish");
    registry.Register<Balloon>("Balloon");
    registry.Register<Spike>("Spike");
    registry.Register<Key>("Key");
    registry.Register<PowerGenerator>("PowerGenerator");
    registry.Register<PinwheelPower1>("PinwheelPower1");
    registry.Register<LightBulb>("LightBulb");
    registry.Register<Turbine1>("Turbine1");
    registry.Register<Mooncake>("Mooncake");
    registry.Register<TutorialMooncake1>("TutorialMooncake1");
    registry.Register<Label>("Label");
    registry.Register<WorldText>("WorldText");
    registry.Register<RainbowController>("RainbowController");
    registry.Register<ShineController>("ShineController");
}

}  // namespace Water::Items
