/*
 * Enters the widget classes in the type registry, each under a string key equal to its class name.
 * The function is a plain run of Register calls on the one shared registry instance.
 */
#include "foundation/ui/widgets/WidgetTypes.h"

#include "engine/resources/TypeRegistry.h"
#include "foundation/ui/widgets/FollowUI.h"
#include "foundation/ui/widgets/HintSkip.h"
#include "foundation/ui/widgets/RainbowUI.h"
#include "foundation/ui/widgets/RouletteController.h"
#include "foundation/ui/widgets/TabGroup.h"
#include "foundation/ui/widgets/TextLinkOpener.h"
#include "foundation/ui/widgets/ToggleSetting.h"
#include "foundation/ui/widgets/WatchVideoButton.h"

namespace Dorvel {

void RegisterWidgetTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    // The string is independent of the C++ name: renaming a class leaves its key alone, while
    // editing the string breaks data that names the type by it.
    types.Register<ToggleSetting>("ToggleSetting");
    types.Register<TabGroup>("TabGroup");
    types.Register<RouletteController>("RouletteController");
    types.Register<RainbowUI>("RainbowUI");
    types.Register<WatchVideoButton>("WatchVideoButton");
    types.Register<HintSkipIcon>("HintSkipIcon");
    types.Register<HintSkipText>("HintSkipText");
    types.Register<TextLinkOpener>("TextLinkOpener");
    types.Register<FollowUI>("FollowUI");
}

}  // namespace Dorvel
