/*
 * Ties the economy's component classes to text names in the one shared type registry, so that they
 * can be found by name. A single function does all of it and keeps no state of its own. It has to
 * run before anything looks up one of these names.
 */
#include "economy/EconomyTypes.h"

#include "economy/currency/CurrencyEffectController.h"
#include "economy/currency/PanelCurrency.h"
#include "economy/screens/CosmeticBrowserController.h"
#include "economy/screens/CosmeticController.h"
#include "economy/screens/CosmeticMenuBadge.h"
#include "economy/screens/CosmeticTile.h"
#include "economy/screens/NotEnoughCoinsController.h"
#include "economy/screens/ShopController.h"
#include "economy/widgets/GameWidgetShowcase.h"
#include "economy/widgets/InkUI.h"
#include "engine/resources/TypeRegistry.h"

namespace Water {

void RegisterEconomyTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    // The string is the lookup key and here equals the class name. Renaming a class does not
    // change it, so text that refers to the component depends on this literal.
    types.Register<PanelCoins>("PanelCoins");
    types.Register<PanelHints>("PanelHints");
    types.Register<CurrencyEffectController>("CurrencyEffectController");
    types.Register<InkUI>("InkUI");
    types.Register<GameWidgetShowcase>("GameWidgetShowcase");
    types.Register<CosmeticController>("CosmeticController");
    types.Register<CosmeticWaterItem>("CosmeticWaterItem");
    types.Register<CosmeticGlassItem>("CosmeticGlassItem");
    types.Register<CosmeticPencilItem>("CosmeticPencilItem");
    types.Register<CosmeticInkItem>("CosmeticInkItem");
    types.Register<CosmeticMenuBadge>("CosmeticMenuBadge");
    types.Register<CosmeticBrowserController>("CosmeticBrowserController");
    types.Register<CosmeticBrowserItem>("CosmeticBrowserItem");
    types.Register<NotEnoughCoinsController>("NotEnoughCoinsController");
    types.Register<ShopController>("ShopController");
}

}  // namespace Water
