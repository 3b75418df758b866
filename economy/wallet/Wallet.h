#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "engine/resources/Json.h"

namespace Water {

// The player's two currencies, coins ("coins") and hints ("hints"), kept in the store. Every grant and
// every spending goes through AddCoins and AddHints, which store the new balance at once, bump the funnel
// counters and report the change to analytics. A negative amount spends; the wallet never refuses and
// never clamps, so callers compare the balance with the price first.
//
// The application object reaches it under the same names; the wallet keeps its state class-wide so that
// the counters and the reward screens below the shell read it too.
class Wallet {
public:
    using Payload = std::map<std::string, std::string>;

    // Start-up, once the store has been read: creates "coins" with 0 when missing. Forgets the cache of
    // an earlier run in the same process.
    static void OnStoreOpened();
    // The store was replaced or cleared: the next read of Coins reads it again.
    static void ResetCoinsCache() { coinsCache_ = -1; }

    static std::int64_t Coins();
    static std::int64_t Hints();
    // itemType names the kind of thing bought ("hint", "glass", ...); empty for everything else.
    static std::int64_t AddCoins(std::int64_t coins, const std::string& reason, const std::string& itemType = {});
    // trackingPurchaseName and trackingAdditionalData come only from hint users in levels.
    static std::int64_t AddHints(std::int64_t hints, const std::string& reason, const std::string& trackingPurchaseName = {},
                                 const Engine::Json& trackingAdditionalData = {});
    // Factor of video, prize-game and fill-bonus coin rewards.
    static float CoinMultiplier() { return 1.0f; }

    static Payload PayloadGetCoin(std::int64_t coin, const std::string& source);
    static Payload PayloadSpendCoin(std::int64_t coin, const std::string& source);

private:
    static inline std::int64_t coinsCache_ = -1;  // -1: not loaded
};

}  // namespace Water
