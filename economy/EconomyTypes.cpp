#include "economy/EconomyTypes.h"

#include "economy/currency/CurrencyEffectController.h"
#include "economy/currency/PanelCurrency.h"
#include "economy/widgets/GameWidgetShowcase.h"
#include "economy/widgets/InkUI.h"
#include "engine/resources/TypeRegistry.h"

namespace Water {

void RegisterEconomyTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<PanelCoins>("PanelCoins");
    types.Register<PanelHints>("PanelHints");
    types.Register<CurrencyEffectController>("CurrencyEffectController");
    types.Register<InkUI>("InkUI");
    types.Register<GameWidgetShowcase>("GameWidgetShowcase");
}

}  // namespace Water
