#pragma once
#include "economy/wallet/FreePrize.h"
#include "economy/wallet/Wallet.h"
#include "foundation/singleton/SceneSingleton.h"

namespace Water {

// The application object, shell half: for now what the start-up host calls. It registers the app's
// tunable defaults when the store opens and answers the feature switches.
class AppController : public Dorvel::SceneSingleton<AppController> {
public:
    // Listener of the host's onSecurePrefsInitialized.
    void OnSecurePrefsInitialized();
    // The defaults table of the tunables the app reads.
    static void RegisterRemoteDefaults();

    static bool IsBossLevelEnabled();
    static bool IsChallengeEnabled();
    static bool IsFillBonusEnabled();
    static bool IsNewMenuActive();
    static bool IsRaceEnabled();
    // Debug action: forces the new home screen and raises the host's onRemoteVarsUpdated, then saves.
    void ForceNewUX();

    // Wallet (economy/wallet): coins and hints.
    static std::int64_t Coins() { return Wallet::Coins(); }
    static std::int64_t Hints() { return Wallet::Hints(); }
    static std::int64_t AddCoins(std::int64_t coins, const std::string& reason, const std::string& itemType = {}) {
        return Wallet::AddCoins(coins, reason, itemType);
    }
    static std::int64_t AddHints(std::int64_t hints, const std::string& reason, const std::string& trackingPurchaseName = {},
                                 const Engine::Json& trackingAdditionalData = {}) {
        return Wallet::AddHints(hints, reason, trackingPurchaseName, trackingAdditionalData);
    }
    static float CoinMultiplier() { return Wallet::CoinMultiplier(); }
    static Wallet::Payload PayloadGetCoin(std::int64_t coin, const std::string& source) { return Wallet::PayloadGetCoin(coin, source); }
    static Wallet::Payload PayloadSpendCoin(std::int64_t coin, const std::string& source) {
        return Wallet::PayloadSpendCoin(coin, source);
    }
    // Free-prize rotation and reward-scene launchers (economy/wallet).
    using FreePrizeType = FreePrize::FreePrizeType;
    static FreePrizeType GetCurrentFreePrizeType() { return FreePrize::GetCurrentFreePrizeType(); }
    static std::string RenewFreePrizeCycle() { return FreePrize::RenewFreePrizeCycle(); }
    static void NewGacha() { FreePrize::NewGacha(); }
    static void NewGachaBall() { FreePrize::NewGachaBall(); }
    void ShowNotEnoughCoins(std::function<void()> callback) { FreePrize::ShowNotEnoughCoins(*this, std::move(callback)); }
};

}  // namespace Water
