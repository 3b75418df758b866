/*
 * Wires the showcase's controls in Awake and dresses the ink swatches in Start. The grant button
 * pays through the wallet and then starts the flying coins, and the roulette's index changes are
 * written to a label. Missing references are skipped, so a partly filled showcase still works.
 */
#include "economy/widgets/GameWidgetShowcase.h"

#include "economy/currency/CurrencyEffectController.h"
#include "economy/currency/PanelCurrency.h"
#include "economy/wallet/Wallet.h"
#include "economy/widgets/InkUI.h"
#include "engine/core/Transform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/ui/widgets/RouletteController.h"

namespace Water {

void GameWidgetShowcase::Describe(Engine::TypeBuilder& t) {
    t.Field("inks", &GameWidgetShowcase::inks)
        .Field("inkIds", &GameWidgetShowcase::inkIds)
        .Field("grant", &GameWidgetShowcase::grant)
        .Field("coins", &GameWidgetShowcase::coins)
        .Field("rouletteLabel", &GameWidgetShowcase::rouletteLabel);
}

void GameWidgetShowcase::Awake() {
    // Started on its own (without the game's start-up) the showcase has no wallet to pay from.
    if (grant) grant->interactable = Dorvel::SecurePrefs::IsInitialized();
    if (grant)
        grant->onClick.AddListener(this, [this] {
            // Asked again at the click, since the button's state was set only once, in Awake.
            if (!Dorvel::SecurePrefs::IsInitialized()) return;
            // Paid before the effect and apart from it, so the coins count even without a counter
            // to fly to.
            Wallet::AddCoins(50, "showcase");
            if (coins) CurrencyEffectController::Instance()->SpawnCoins(50, grant->transform()->position(), coins);
        });
    if (auto* roulette = gameObject()->GetComponentInChildren<Dorvel::RouletteController>(true))
        roulette->onIndexChanged.AddListener(this, [this](int index) {
            // Indices start at 0 and the label at 1: index 0 reads "Highlighted choice 1".
            if (rouletteLabel) rouletteLabel->SetText("Highlighted choice " + std::to_string(index + 1));
        });
}

void GameWidgetShowcase::Start() {
    // Pairs by position and stops at the shorter list: three swatches with two ids leave the third
    // as it was.
    for (std::size_t i = 0; i < inks.size() && i < inkIds.size(); ++i)
        if (inks[i]) inks[i]->Init(inkIds[i]);
}

}  // namespace Water
