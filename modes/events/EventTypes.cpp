/*
 * Makes the seasonal events known to the engine: their screens under type names, their rules under
 * level class names. The class strings are the same ones the SeasonalNames constants carry, so a
 * change must be made in both places.
 */
#include "modes/events/EventTypes.h"

#include "engine/resources/TypeRegistry.h"
#include "modes/events/EventFlowViews.h"
#include "modes/events/SeasonalFlow.h"
#include "puzzle/level/GameClassRegistry.h"

namespace Water::Flows::EventModes {

void RegisterEventTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<Views::ValentineFlowView>("ValentineFlowView");
    types.Register<Views::EasterFlowView>("EasterFlowView");
    types.Register<Views::WinterFlowView>("WinterFlowView");
    types.Register<Views::MooncakeFlowView>("MooncakeFlowView");
}

namespace {

// Stores a factory, not a flow, so each call to makeFlow builds a new object owned by its caller.
template <class Flow>
void Register(const char* levelClass) {
    GameClassRegistry::GameClass entry;
    entry.makeFlow = [] { return std::make_unique<Flow>(); };
    GameClassRegistry::Register(levelClass, std::move(entry));
}

}  // namespace

void RegisterEventClasses() {
    Register<ValentineFlow>("valentine2019");
    Register<EasterFlow>("easter2019");
    Register<MooncakeFlow>("mooncake2019");
    Register<WinterFlow>("winter2019");
    // A new run in the same process starts without attempts counted by an earlier one.
    Views::ValentineFlowView::retryCount = Views::EasterFlowView::retryCount = 0;
    Views::MooncakeFlowView::retryCount = Views::WinterFlowView::retryCount = 0;
    // Each event's view has its own copy of these statics, so a new event needs its own reset
    // here.
    Views::ValentineFlowView::isUserPropertiesInitialized = Views::EasterFlowView::isUserPropertiesInitialized = false;
    Views::MooncakeFlowView::isUserPropertiesInitialized = Views::WinterFlowView::isUserPropertiesInitialized = false;
}

}  // namespace Water::Flows::EventModes
