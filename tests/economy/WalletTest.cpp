/*
 * Checks coin and hint changes made through AppController by what they leave behind: the returned
 * balance, the counters kept in SecurePrefs, the events on the Tracker hub and the purchase
 * records held by DDNAExtension and PublisherAnalytics. Totals that earlier steps may have moved
 * are read first and compared as differences. HubEvents records only while it is in scope, so it
 * is created just before the change under test and then read through all().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/wallet/Wallet.h"
#include "foundation/prefs/SecurePrefs.h"
#include "monetisation/analytics/DDNAExtension.h"
#include "monetisation/analytics/PublisherAnalytics.h"
#include "monetisation/analytics/Tracker.h"
#include "shell/AppController.h"
#include "tests/economy/EconomyFixture.h"

namespace {

using Dorvel::SecurePrefs;
using Water::AppController;

// Every hub event sent or queued while it lives.
struct HubEvents {
    // The listener captures this, so the object has to stay where it was built; a copy or move
    // would leave the hub writing into the old one.
    HubEvents() {
        id = Qel::Tracker::onEvent().AddListener([this](const std::string& n, const Qel::Tracker::Payload& p) { seen.push_back({n, p}); });
    }
    // Without the removal the hub would go on calling a lambda whose object is gone.
    ~HubEvents() { Qel::Tracker::onEvent().RemoveListener(id); }
    // Sent now, or flushed from the queue once the hub is ready.
    const std::vector<std::pair<std::string, Qel::Tracker::Payload>>& all() {
        // The flush runs the listener for events that were still queued, so seen is complete
        // before the reference is handed out.
        Qel::Tracker::FlushLogQueue();
        return seen;
    }
    std::vector<std::pair<std::string, Qel::Tracker::Payload>> seen;
    Engine::Event<const std::string&, const Qel::Tracker::Payload&>::ListenerId id;
};

// Inside these tests the bare name Wallet means this fixture, which is why the economy class is
// spelled Water::Wallet.
class Wallet : public EconomyTesting::BootedGame {};

TEST_F(Wallet, StartUpCreatesTheCoinKeyAndSpendsAreCountedAndLogged) {
    EXPECT_TRUE(SecurePrefs::HasKey("coins"));
    EXPECT_EQ(AppController::Coins(), 0);
    EXPECT_EQ(AppController::Hints(), 0);
    // The cache: a balance written behind the wallet's back is not seen until the cache is reset.
    SecurePrefs::SetLong("coins", 400);
    Water::Wallet::ResetCoinsCache();
    EXPECT_EQ(AppController::Coins(), 400);
    HubEvents hub;
    EXPECT_EQ(AppController::AddCoins(-150, "challenge"), 250);
    SecurePrefs::SetLong("coins", 999);  // not read again: the cache holds the new balance
    EXPECT_EQ(AppController::Coins(), 250);
    // The spend counter holds the magnitude: a change of -150 adds 150.
    EXPECT_EQ(SecurePrefs::GetLong("tracker_coin_spend"), 150);
    bool logged = false;
    // Searches by name, so other events raised by the same spend do not disturb the check.
    for (auto& [name, payload] : hub.all())
        if (name == "player.spendCoin") {
            logged = true;
            EXPECT_EQ(payload.at("coinSpend"), "150");
            EXPECT_EQ(payload.at("spendCoinSource"), "challenge");
        }
    EXPECT_TRUE(logged);
}

TEST_F(Wallet, ReasonsSelectTheirFunnelCounters) {
    struct Case {
        std::int64_t coins;
        const char* reason;
        const char* counter;  // grows by the grant; null: no counter
        const char* hubEvent; // null: nothing logged
    };
    const Case cases[] = {
        {200, "spin", "tracker_coin_from_spin", "player.getCoin"},
        {30, "watch_video", "tracker_coin_from_video_store", "player.getCoin"},
        {25, "level_reward", nullptr, "player.getCoin"},
        {0, "spin", "tracker_coin_from_spin", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason + std::string(" ") + std::to_string(c.coins));
        std::int64_t before = AppController::Coins();
        // Counters build up across the cases: the first spin takes its counter up by 200, and the
        // last case must leave it there.
        std::int64_t counterBefore = c.counter ? SecurePrefs::GetLong(c.counter) : 0;
        // A fresh recorder for each case keeps the events of earlier cases out of the count.
        HubEvents hub;
        EXPECT_EQ(AppController::AddCoins(c.coins, c.reason), before + c.coins);
        if (c.counter) {
            EXPECT_EQ(SecurePrefs::GetLong(c.counter), counterBefore + c.coins);
        }
        auto& events = hub.all();
        if (!c.hubEvent) {
            EXPECT_TRUE(events.empty());
            // A zero grant logs nothing, so there is no events[0] to look at.
            continue;
        }
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].first, c.hubEvent);
        EXPECT_EQ(events[0].second.at("getCoinSource"), c.reason);
        EXPECT_EQ(events[0].second.at("coinGet"), std::to_string(c.coins));
    }
}

TEST_F(Wallet, OnlyPurchasesRecordATransactionWithTheirItemType) {
    AppController::AddCoins(5000, "daily_reward");
    // Read after the 5000 grant, so only the two spends below are measured.
    std::size_t before = Qel::DDNAExtension::transactions().size();
    AppController::AddCoins(-10, "level_spend");
    EXPECT_EQ(Qel::DDNAExtension::transactions().size(), before);
    // The third argument makes the spend a purchase: the reason becomes the product name, and the
    // amount is recorded as a positive 5000.
    AppController::AddCoins(-5000, "glass02", "glass");
    ASSERT_EQ(Qel::DDNAExtension::transactions().size(), before + 1);
    const auto& t = Qel::DDNAExtension::transactions().back();
    EXPECT_EQ(t.product.name, "glass02");
    EXPECT_EQ(t.product.type, "glass");
    EXPECT_EQ(t.spent.virtualCurrency, "COIN");
    EXPECT_EQ(t.spent.virtualAmount, 5000);
}

TEST_F(Wallet, HintUseIsCountedAndOnlyANamedPurchaseSendsTheExchange) {
    AppController::AddHints(3, "spin");
    EXPECT_EQ(SecurePrefs::GetLong("tracker_hint_from_spin"), 3);
    // Taken after the grant, so anything the grant sent is already included.
    std::size_t sent = Qel::PublisherAnalytics::sent().size();
    EXPECT_EQ(AppController::AddHints(-1, "main", "Hint", Engine::Json{{"level", 4}}), 2);
    EXPECT_EQ(SecurePrefs::GetLong("tracker_hint_usage"), 1);
    ASSERT_EQ(Qel::PublisherAnalytics::sent().size(), sent + 1);
    const auto& exchange = Qel::PublisherAnalytics::sent().back();
    EXPECT_EQ(exchange.event, "virtualExchange");
    EXPECT_EQ(exchange.name, "Hint");
    EXPECT_EQ(exchange.data["placement"], "main");
    EXPECT_EQ(exchange.data["spent"][0]["kind"], "booster");
    EXPECT_EQ(exchange.data["additionalData"]["level"], 4);
    // With no item name the hint is still used and counted, 2 down to 1, but no exchange goes out.
    EXPECT_EQ(AppController::AddHints(-1, "main"), 1);
    EXPECT_EQ(Qel::PublisherAnalytics::sent().size(), sent + 1);
    EXPECT_EQ(SecurePrefs::GetLong("tracker_hint_usage"), 2);
}

// The payload builders are static and are called here without the fixture.
TEST(WalletPayloads, SpendPayloadCarriesTheMagnitude) {
    auto get = Water::Wallet::PayloadGetCoin(40, "race");
    EXPECT_EQ(get.at("coinGet"), "40");
    EXPECT_EQ(get.at("getCoinSource"), "race");
    EXPECT_EQ(Water::Wallet::PayloadSpendCoin(-75, "hint").at("coinSpend"), "75");
}

}  // namespace
