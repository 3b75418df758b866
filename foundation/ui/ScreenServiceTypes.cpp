/*
 * Registers three screen types by name in the engine's shared type registry, so that code looking
 * a type up by its string can find it.
 */
#include "foundation/ui/ScreenServiceTypes.h"

#include "engine/resources/TypeRegistry.h"
#include "foundation/ui/GlobalLoadingView.h"
#include "foundation/ui/PanelFade.h"
#include "foundation/ui/PopupAlert.h"

namespace Water {

void RegisterScreenServiceTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<PanelFade>("PanelFade");
    types.Register<PopupAlert>("PopupAlert");
    types.Register<GlobalLoadingView>("GlobalLoadingView");
}

}  // namespace Water
