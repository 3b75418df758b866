#include <gtest/gtest.h>

#include "economy/cosmetics/Cosmetics.h"
#include "economy/wallet/Wallet.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"
#include "monetisation/analytics/DDNAExtension.h"
#include "tests/economy/EconomyFixture.h"

namespace {

using Water::Cosmetics;
using Water::Wallet;
using Type = Water::Cosmetics::Type;

// A purchase as the skin screen makes it: compare the balance with the tunable price, spend with the
// id without "-" as the reason and the type word as the item type, grant with badges, equip.
bool Buy(Type type, const std::string& id) {
    const Water::CosmeticItem* item = Cosmetics::Find(type, id);
    if (!item || Wallet::Coins() < item->GetPrice()) return false;
    std::string reason;
    for (char c : id)
        if (c != '-') reason += c;
    Wallet::AddCoins(-item->GetPrice(), reason, Cosmetics::TypeToString(type));
    Cosmetics::UnlockItem(type, id, "", true);
    Cosmetics::UseItem(type, id);
    return true;
}

class Purchase : public EconomyTesting::BootedGame {};

TEST_F(Purchase, EnoughCoinsBuyAndEquipAtTheTunablePriceTooFewChangeNothing) {
    Dorvel::RemoteVars::ForceSet("cosmetic_glass", "glass02", std::int32_t{4200});
    Wallet::AddCoins(4000, "daily_reward");
    EXPECT_FALSE(Buy(Type::Glass, "glass-02"));
    EXPECT_EQ(Wallet::Coins(), 4000);
    EXPECT_FALSE(Cosmetics::HasItem(Type::Glass, "glass-02"));
    EXPECT_EQ(Cosmetics::GetUsedGlass().id, "glass-01");

    Wallet::AddCoins(300, "spin");
    ASSERT_TRUE(Buy(Type::Glass, "glass-02"));
    EXPECT_EQ(Wallet::Coins(), 100);
    EXPECT_EQ(Dorvel::SecurePrefs::GetLong("coins"), 100);
    EXPECT_TRUE(Cosmetics::HasItem(Type::Glass, "glass-02"));
    EXPECT_EQ(Cosmetics::GetUsedGlass().id, "glass-02");
    EXPECT_FALSE(Cosmetics::IsTabBadgeEnabled(Type::Glass));  // equipping took the new badge off again
    const auto& t = Qel::DDNAExtension::transactions().back();
    EXPECT_EQ(t.product.name, "glass02");
    EXPECT_EQ(t.product.type, "glass");
    EXPECT_EQ(t.spent.virtualAmount, 4200);
}

}  // namespace
