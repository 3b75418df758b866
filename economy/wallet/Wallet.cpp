/*
 * Keeps the coin and hint balances in the store and reports gains and spendings to analytics. The
 * sign of the amount decides which reports are sent; they take the magnitude when spending, while
 * the balance takes the signed number. Coins are also cached in memory and must be changed through
 * AddCoins, or the cache reset, for Coins to stay right; hints are read from the store on each
 * call. In both Add methods the reports come first and the balance is stored last.
 */
#include "economy/wallet/Wallet.h"

#include <cstdlib>

#include "foundation/prefs/NumberText.h"
#include "foundation/prefs/SecurePrefs.h"
#include "monetisation/analytics/AdjustExtension.h"
#include "monetisation/analytics/DDNAExtension.h"
#include "monetisation/analytics/PublisherAnalytics.h"
#include "monetisation/analytics/Tracker.h"

namespace Water {

using Dorvel::NumberText;
using Dorvel::SecurePrefs;

namespace {

// Negates in unsigned arithmetic, because negating the smallest 64-bit value as a signed number is
// undefined. -50 gives 50; the smallest value comes back unchanged.
std::int64_t Magnitude(std::int64_t v) { return v < 0 ? static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(v)) : v; }

std::int32_t ToInt32(std::int64_t v) { return static_cast<std::int32_t>(v); }

}  // namespace

void Wallet::OnStoreOpened() {
    coinsCache_ = -1;
    if (!SecurePrefs::HasKey("coins")) {
        SecurePrefs::SetLong("coins", 0);
        // Only a new key fills the cache here; an existing balance leaves it at -1 and is read by
        // the first call of Coins.
        coinsCache_ = 0;
    }
}

std::int64_t Wallet::Coins() {
    // A real balance of -1 looks like the mark for "not loaded"; it is then simply read from the
    // store again, with the same result.
    if (coinsCache_ != -1) return coinsCache_;
    // The 0 is not cached, so a later call still finds the real balance once the store is open.
    if (!SecurePrefs::IsInitialized()) return 0;  // a scene started without the game's start-up
    coinsCache_ = SecurePrefs::GetLong("coins");
    return coinsCache_;
}

std::int64_t Wallet::Hints() { return SecurePrefs::IsInitialized() ? SecurePrefs::GetLong("hints") : 0; }

std::int64_t Wallet::AddCoins(std::int64_t coins, const std::string& reason, const std::string& itemType) {
    const std::int64_t amount = Magnitude(coins);
    if (coins < 0) {
        Qel::AdjustExtension::TrackCurrencyUsage(reason, NumberText::Float(static_cast<float>(amount)), "coin");
        SecurePrefs::AddLong("tracker_coin_spend", amount);
        // Coin spendings reach this report only when the caller names an item type; AddHints sends
        // its own for every spending.
        if (!itemType.empty())
            Qel::DDNAExtension::TrackTransaction(reason, {reason, itemType, 1}, {"COIN", "PREMIUM_GRIND", ToInt32(amount)});
    }
    if (coins > 0) Qel::DDNAExtension::TrackBonusCollected(reason, coins, 0);
    // The source counters add the signed number, not the magnitude.
    if (reason == "spin") SecurePrefs::AddLong("tracker_coin_from_spin", coins);
    if (reason == "watch_video") SecurePrefs::AddLong("tracker_coin_from_video_store", coins);
    // Only a live hub hears about it; nothing is queued before it exists.
    if (Qel::Tracker::InstanceIfAlive()) {
        if (coins > 0) Qel::Tracker::Log("player.getCoin", {Qel::Tracker::PayloadBasic(), PayloadGetCoin(coins, reason)});
        if (coins < 0) Qel::Tracker::Log("player.spendCoin", {Qel::Tracker::PayloadBasic(), PayloadSpendCoin(amount, reason)});
    }
    // Until this line Coins still gives the old balance, also to the reports above. Taking the
    // result of AddLong keeps cache and store in step.
    coinsCache_ = SecurePrefs::AddLong("coins", coins);
    return coinsCache_;
}

std::int64_t Wallet::AddHints(std::int64_t hints, const std::string& reason, const std::string& trackingPurchaseName,
                              const Engine::Json& trackingAdditionalData) {
    const std::int64_t amount = Magnitude(hints);
    if (hints < 0) {
        Qel::AdjustExtension::TrackCurrencyUsage(reason, NumberText::Float(static_cast<float>(amount)), "hint");
        SecurePrefs::AddLong("tracker_hint_usage", amount);
        Qel::DDNAExtension::TrackTransaction(reason, {reason, "hint", 1}, {"HINT", "PREMIUM_GRIND", ToInt32(amount)});
        // The exchange is reported only for named purchases. The hints are not yet deducted here:
        // Hints gives the balance before the spending.
        if (!trackingPurchaseName.empty()) {
            Qel::PublisherAnalytics::RefreshPlayerData();
            Qel::PublisherAnalytics::VirtualExchange(trackingPurchaseName, {{"hint", "booster", amount}}, {}, "hint", reason,
                                                     trackingAdditionalData);
        }
    }
    if (hints > 0) Qel::DDNAExtension::TrackBonusCollected(reason, 0, hints);
    if (reason == "spin") SecurePrefs::AddLong("tracker_hint_from_spin", hints);
    return SecurePrefs::AddLong("hints", hints);
}

Wallet::Payload Wallet::PayloadGetCoin(std::int64_t coin, const std::string& source) {
    return {{"getCoinSource", source}, {"coinGet", NumberText::Int(coin)}};
}

Wallet::Payload Wallet::PayloadSpendCoin(std::int64_t coin, const std::string& source) {
    // Takes the magnitude itself, so -50 and 50 both report "50".
    return {{"spendCoinSource", source}, {"coinSpend", NumberText::Int(Magnitude(coin))}};
}

}  // namespace Water
