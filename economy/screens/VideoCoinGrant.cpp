/*
 * Works out the coin reward for a watched video and pays it. Callers take Reward before the ad,
 * keep the number and pass it to Grant afterwards, which credits the wallet, announces the coins,
 * saves and returns the record for the ad tracking.
 */
#include "economy/screens/VideoCoinGrant.h"

#include <cmath>

#include "economy/currency/CurrencyEffectController.h"
#include "economy/currency/PanelCurrency.h"
#include "economy/wallet/Wallet.h"
#include "engine/input/Input.h"
#include "foundation/host/QelController.h"
#include "foundation/localization/Localization.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"
#include "foundation/ui/PopupAlert.h"

namespace Water {

using Dorvel::Localization;

std::int32_t VideoCoinGrant::Reward() {
    double coins = static_cast<double>(Dorvel::RemoteVars::Get<std::int32_t>("shopRVReward")) * Wallet::CoinMultiplier();
    // With a tunable of 5 and a multiplier of 2.5 the product 12.5 becomes 12, while 25 times 1.5,
    // 37.5, becomes 38.
    return static_cast<std::int32_t>(std::nearbyint(coins));  // the default rounding mode: halves to even
}

Qel::AdProduct VideoCoinGrant::Grant(std::int32_t reward, const std::string& recordName) {
    // The coins are credited before the box appears, so the balance does not depend on the player
    // tapping OK.
    Wallet::AddCoins(reward, "watch_video");
    // No counter on screen: nothing waits for the coins, the fly effect shows only its label.
    if (PanelCoins* counter = PanelCoins::Instance()) counter->valueToBeAdded = reward;
    if (PopupAlert* box = PopupAlert::Create(Localization::GetText("reward"),
                                             Localization::GetText("reward_watch_video", {{"0", std::to_string(reward)}}))) {
        box->AddAction(Localization::GetText("ok"), [reward] {
            // The effect and the counter are looked up when OK is tapped, as the screen may have
            // changed since the grant. The coins start at the pointer position of that moment.
            if (auto* effect = CurrencyEffectController::Instance())
                effect->SpawnCoins(reward, Engine::Input::mousePosition(), PanelCoins::Instance());
        });
        box->Show();
    }
    Dorvel::SecurePrefs::AddLong("tracker_store_video_watch", 1);
    // Comes after the wallet and the watch counter have changed, so the save can include both.
    if (auto* host = Qel::QelController::Instance()) host->SaveProgress();
    Qel::AdProduct record;
    record.name = recordName;
    record.virtualCurrencies.push_back({"coin", "coin", reward});
    return record;
}

}  // namespace Water
