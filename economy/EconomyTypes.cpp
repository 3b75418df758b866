#include "economy/EconomyTypes.h"

#include "economy/currency/CurrencyEffectController.h"
#include "economy/currency/PanelCurrency.h"
#include "engine/resources/TypeRegistry.h"

namespace Water {

void RegisterEconomyTypes() {
    auto& types = Engine::TypeRegistry::Instance();
    types.Register<PanelCoins>("PanelCoins");
    types.Register<PanelHints>("PanelHints");
    types.Register<CurrencyEffectController>("CurrencyEffectController");
}

}  // namespace Water
