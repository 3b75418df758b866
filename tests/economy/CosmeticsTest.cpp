/*
 * Checks the skin catalogue, ownership, prices, badges and equipped skins against a fully booted
 * game, reading results both through Cosmetics and from the raw keys in SecurePrefs. Each test
 * starts from a fresh store, so a grant or an equip in one test is not there in the next. Tests
 * steer the code through three inputs: remote tunables forced to a value, the replaceable UTC
 * clock, and keys written straight into the store. Because the stored keys and counters are
 * compared literally, renaming a key or storing 0 where a key used to be deleted fails here. The
 * last test builds a small widget tree from JSON and checks how the ink swatch reacts to different
 * inks.
 */
#include <gtest/gtest.h>

#include "economy/cosmetics/Cosmetics.h"
#include "economy/widgets/InkUI.h"
#include "engine/resources/Template.h"
#include "engine/ui/Image.h"
#include "foundation/ui/widgets/RainbowUI.h"
#include "foundation/host/UtcClock.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"
#include "monetisation/analytics/DDNAExtension.h"
#include "monetisation/analytics/PublisherAnalytics.h"
#include "shell/AppController.h"
#include "tests/economy/EconomyFixture.h"

namespace {

using Dorvel::SecurePrefs;
using Water::Cosmetics;
using Type = Water::Cosmetics::Type;

// Adds clock clean-up and a short key lookup to the booted game. A test may install a clock source
// that captures one of its own locals by reference, and that local is gone by the time TearDown
// runs. The source is therefore cleared before the base class shuts the game down.
class CosmeticsTest : public EconomyTesting::BootedGame {
protected:
    void TearDown() override {
        Dorvel::UtcClock::SetSource({});
        BootedGame::TearDown();
    }
    static bool Has(const std::string& key) { return SecurePrefs::HasKey(key); }
};

// Ownership is checked through HasItem and the equipped skin through its stored key, so the
// defaults must really have been written at start-up and not just be returned as a fallback.
TEST_F(CosmeticsTest, AFreshStoreOwnsAndWearsTheFirstSkinOfEachKindWithoutBadges) {
    const std::pair<Type, const char*> firsts[] = {
        {Type::Water, "water-01"}, {Type::Glass, "glass-01"}, {Type::Pencil, "pencil-01"}, {Type::Ink, "ink-01"}};
    for (auto [type, id] : firsts) {
        EXPECT_TRUE(Cosmetics::HasItem(type, id)) << id;
        EXPECT_EQ(SecurePrefs::GetString(Cosmetics::CosmeticUsedKey(type)), id);
        EXPECT_FALSE(Has(Cosmetics::CosmeticBadgeTabKey(type)));
    }
    EXPECT_FALSE(Has("cosmetic_badge_menu"));
    EXPECT_EQ(Cosmetics::GetUsedGlass().id, "glass-01");
    EXPECT_EQ(Cosmetics::GetUsedInk().id, "ink-01");
}

TEST_F(CosmeticsTest, CatalogueHoldsEveryKindWithItsListFlags) {
    // List sizes and id numbers do not match: there are 34 glasses, yet ids such as glass-39 and
    // glass-44 exist. Adding or removing a catalogue entry means updating these counts.
    EXPECT_EQ(Cosmetics::allWaters().size(), 34u);
    EXPECT_EQ(Cosmetics::allGlasses().size(), 34u);
    EXPECT_EQ(Cosmetics::allPencils().size(), 29u);
    EXPECT_EQ(Cosmetics::allInks().size(), 8u);
    EXPECT_EQ(Cosmetics::allBonusLevelRewards().size(), 20u);
    EXPECT_EQ(Cosmetics::allDailyRewards().size(), 12u);
    EXPECT_EQ(Cosmetics::allChestRewards().size(), 4u);
    // Addresses are compared, not values, so the getters must return references into the catalogue
    // list and not copies. glass-010 is the tenth entry, index 9.
    EXPECT_EQ(&Cosmetics::GetGlass("glass-010"), &Cosmetics::allGlasses()[9]);
    // An id that is not in the catalogue yields element 0, so callers get a usable skin without a
    // null check. Use IsCosmeticExists to tell an unknown id from the first skin.
    EXPECT_EQ(&Cosmetics::GetGlass("glass-99"), &Cosmetics::allGlasses()[0]);
    EXPECT_EQ(&Cosmetics::GetWater(""), &Cosmetics::allWaters()[0]);
    // The number in an id does not tell which reward hands the skin out: glass-32 is a bonus level
    // reward, glass-37 a chest reward and pencil-37 a bonus level reward again. The flags have to
    // be read from the entry.
    const auto& g32 = Cosmetics::GetGlass("glass-32");
    EXPECT_TRUE(g32.isBonusLevelReward);
    EXPECT_FALSE(g32.isDailyReward || g32.isChestReward);
    EXPECT_TRUE(Cosmetics::GetGlass("glass-37").isChestReward);
    EXPECT_FALSE(Cosmetics::GetGlass("glass-37").isBonusLevelReward);
    EXPECT_TRUE(Cosmetics::GetPencil("pencil-37").isBonusLevelReward);
    EXPECT_EQ(Cosmetics::GetGlass("glass-39").faceSad, "dog_face_3-02");
    EXPECT_EQ(Cosmetics::GetGlass("glass-02").faceExcited, "emotions_dog-01");
    EXPECT_EQ(Cosmetics::GetGlass("glass-mooncake-goddess").faceEating.size(), 2u);
    // A skin's id and the name of its resources can differ, so assets must be looked up by
    // resourcesName.
    EXPECT_EQ(Cosmetics::GetPencil("pencil-cupid").resourcesName, "pencil-19");
    EXPECT_TRUE(Cosmetics::IsCosmeticExists("glass-02"));
    EXPECT_FALSE(Cosmetics::IsCosmeticExists("glass-99"));
    EXPECT_TRUE(Cosmetics::GetInk("ink-rainbow").isRainbow);
    EXPECT_TRUE(Cosmetics::GetInk("ink-shiny-pink").isShining);
}

TEST_F(CosmeticsTest, HexToColorParsesHtmlColoursAndGivesBlackOtherwise) {
    // The pairs 09, 5a and ce are 9, 90 and 206 in decimal, each divided by 255, and alpha is 1.
    EXPECT_EQ(Cosmetics::HexToColor("#095ace"), (Engine::Color{9 / 255.0f, 90 / 255.0f, 206 / 255.0f, 1}));
    // Only # followed by six hex digits is accepted. "#0x5ace" has the right length but must fail
    // on the x, which a number parser that tolerates a 0x prefix would let through, and
    // "#095ace00" shows that eight digits are refused rather than cut short.
    for (const char* bad : {"", "095ace", "#09", "#0x5ace", "#zzzzzz", "#095ace00"})
        EXPECT_EQ(Cosmetics::HexToColor(bad), (Engine::Color{0, 0, 0, 1})) << bad;
}

TEST_F(CosmeticsTest, PricesFollowTheirTunablesAndABadTunableKeepsTheCataloguePrice) {
    const auto& pencil = Cosmetics::GetPencil("pencil-03");
    EXPECT_EQ(pencil.GetPrice(), 5000);
    // The tunable is named after the skin id without its dash, in a group for the kind. GetPrice
    // reads it at each call, so a value forced after start-up shows at once.
    Dorvel::RemoteVars::ForceSet("cosmetic_pencil", "pencil03", std::int32_t{3000});
    EXPECT_EQ(pencil.GetPrice(), 3000);
    // The price field keeps the catalogue value whatever the tunable says. Code that charges the
    // player has to use GetPrice.
    EXPECT_EQ(pencil.price, 5000);
    // A negative number and a text that is no number both count as unusable, so the price returns
    // to 5000 and not to the 3000 forced before.
    for (const char* bad : {"-20", "free"}) {
        Dorvel::RemoteVars::ForceSet("cosmetic_pencil", "pencil03", std::string(bad));
        EXPECT_EQ(pencil.GetPrice(), 5000) << bad;
    }
    // The rainbow ink has no tunable registered at all, and GetPrice must cope with that by giving
    // the catalogue price, here 0.
    EXPECT_FALSE(Dorvel::RemoteVars::IsRegistered(Dorvel::RemoteVars::ConvertLegacyId("cosmetic_ink", "inkrainbow")));
    EXPECT_EQ(Cosmetics::GetInk("ink-rainbow").GetPrice(), 0);
    EXPECT_EQ(Dorvel::RemoteVars::Get<std::int32_t>("cosmetic_glass", "glass02"), 5000);
}

TEST_F(CosmeticsTest, LimitedSkinsShowOnceOwnedAndRewardSkinsWithTheNewMenu) {
    // glass-44 and glass-33 start hidden for different reasons. The HomeScreen tunable reveals the
    // reward skin glass-33 but leaves glass-44 hidden until it is owned.
    EXPECT_FALSE(Cosmetics::GetGlass("glass-44").IsVisible());
    EXPECT_FALSE(Cosmetics::GetGlass("glass-33").IsVisible());
    EXPECT_TRUE(Cosmetics::GetGlass("glass-02").IsVisible());
    Dorvel::RemoteVars::ForceSet("HomeScreen", std::int32_t{1});
    EXPECT_TRUE(Cosmetics::GetGlass("glass-33").IsVisible());
    EXPECT_FALSE(Cosmetics::GetGlass("glass-44").IsVisible());
    Cosmetics::UnlockItem(Type::Glass, "glass-44", "", false);
    EXPECT_TRUE(Cosmetics::GetGlass("glass-44").IsVisible());
}

TEST_F(CosmeticsTest, BadgeCountersFollowTheBadgesShown) {
    // The last argument asks for a badge. The menu counter adds up badges over all kinds while the
    // tab counter is kept per kind; both read 2 here because both skins are glasses.
    Cosmetics::UnlockItem(Type::Glass, "glass-02", "", true);
    Cosmetics::UnlockItem(Type::Glass, "glass-03", "", true);
    EXPECT_EQ(SecurePrefs::GetInt("cosmetic_badge_menu"), 2);
    EXPECT_EQ(SecurePrefs::GetInt("cosmetic_badge_tab_glass"), 2);
    EXPECT_TRUE(Cosmetics::IsBadgeEnabled(Type::Glass, "glass-02"));
    // Equipping a skin without a badge leaves the counters alone.
    Cosmetics::UseItem(Type::Glass, "glass-01", false);
    EXPECT_EQ(SecurePrefs::GetInt("cosmetic_badge_menu"), 2);
    Cosmetics::UseItem(Type::Glass, "glass-02", false);
    EXPECT_EQ(SecurePrefs::GetInt("cosmetic_badge_menu"), 1);
    EXPECT_FALSE(Cosmetics::IsBadgeEnabled(Type::Glass, "glass-02"));
    // Equipping the same skin again must not count down a second time. Its badge went with the
    // first equip, so the counter stays at 1 for glass-03.
    Cosmetics::UseItem(Type::Glass, "glass-02", false);
    EXPECT_EQ(SecurePrefs::GetInt("cosmetic_badge_tab_glass"), 1);
    Cosmetics::UseItem(Type::Glass, "glass-03", false);
    // When the last badge goes, both counter keys are deleted instead of being stored as 0, so a
    // missing key means no badges.
    EXPECT_FALSE(Has("cosmetic_badge_menu"));
    EXPECT_FALSE(Has("cosmetic_badge_tab_glass"));
    EXPECT_FALSE(Cosmetics::IsMenuBadgeEnabled());
}

TEST_F(CosmeticsTest, UnclaimedWaterCarriesNoBadgeUntilClaimed) {
    Cosmetics::UnlockItem(Type::Water, "water-05", "", false);
    // Water can be owned and still wait to be claimed. Marking it unclaimed leaves both counters
    // absent, and the badge comes with MarkClaimed.
    Cosmetics::MarkUnclaimed(Type::Water, "water-05");
    EXPECT_FALSE(Has("cosmetic_badge_menu"));
    EXPECT_FALSE(Has("cosmetic_badge_tab_water"));
    EXPECT_TRUE(Cosmetics::IsUnclaimed(Type::Water, "water-05"));
    // Another skin's badge is not taken away by marking this one.
    Cosmetics::UnlockItem(Type::Glass, "glass-02", "", true);
    // water-06 has no badge to lose, so marking it must not lower the menu counter, which stands
    // at 1 for glass-02.
    Cosmetics::MarkUnclaimed(Type::Water, "water-06");
    EXPECT_EQ(SecurePrefs::GetInt("cosmetic_badge_menu"), 1);
    // Claiming removes the unclaimed key and adds the badge: the menu counter goes from 1 to 2,
    // for glass-02 and water-05, while the water tab counts just its own 1.
    Cosmetics::MarkClaimed(Type::Water, "water-05");
    EXPECT_EQ(SecurePrefs::GetInt("cosmetic_badge_menu"), 2);
    EXPECT_EQ(SecurePrefs::GetInt("cosmetic_badge_tab_water"), 1);
    EXPECT_TRUE(Cosmetics::IsBadgeEnabled(Type::Water, "water-05"));
    EXPECT_FALSE(Has(Cosmetics::CosmeticUnclaimedKey(Type::Water, "water-05")));
}

TEST_F(CosmeticsTest, ATimeLimitedGrantExpiresAndTheEquippedSkinFallsBack) {
    std::int64_t now = Dorvel::UtcClock::NowTicks();
    // The clock is frozen before the grant, so the start of the grant and the later checks share
    // one time base and the remaining time is exactly 3600. The source reads the local by
    // reference, which lets the test move time by changing it.
    Dorvel::UtcClock::SetSource([&now] { return now; });
    // The braces keep the argument a 64-bit integer, which selects the overload taking a duration
    // in seconds instead of the one taking a text and a badge flag.
    Cosmetics::UnlockItem(Type::Pencil, "pencil-09", std::int64_t{3600});
    Cosmetics::UseItem(Type::Pencil, "pencil-09", false);
    EXPECT_TRUE(Cosmetics::HasItem(Type::Pencil, "pencil-09"));
    EXPECT_EQ(Cosmetics::GetUnlockLimitedDuration(Type::Pencil, "pencil-09"), 3600);
    EXPECT_EQ(Cosmetics::GetUsedPencil().id, "pencil-09");
    now += 3600 * Dorvel::UtcClock::kTicksPerSecond;  // exactly the duration: over (strict comparison)
    EXPECT_FALSE(Cosmetics::HasItem(Type::Pencil, "pencil-09"));
    now += Dorvel::UtcClock::kTicksPerSecond;
    EXPECT_EQ(Cosmetics::GetUnlockLimitedDuration(Type::Pencil, "pencil-09"), 0);
    // Asking for the equipped pencil repairs the state: the expired skin is replaced by the first
    // one, the stored choice is rewritten to match, and the key of the lapsed grant is gone from
    // the store.
    EXPECT_EQ(Cosmetics::GetUsedPencil().id, "pencil-01");
    EXPECT_EQ(SecurePrefs::GetString("cosmetic_used_pencil"), "pencil-01");
    EXPECT_FALSE(Has(Cosmetics::CosmeticKey(Type::Pencil, "pencil-09")));
}

// Two different fallbacks are told apart. An unknown id resolves to the first catalogue entry when
// it is looked up, and as that entry is owned the stored text stays. A known skin that is not
// owned fails the ownership check, so the stored choice is overwritten with the first skin.
TEST_F(CosmeticsTest, UnknownOrUnownedEquippedSkinsFallBackToTheFirst) {
    Cosmetics::UseItem(Type::Water, "water-404", false);
    EXPECT_EQ(Cosmetics::GetUsedWater().id, "water-01");
    EXPECT_EQ(SecurePrefs::GetString("cosmetic_used_water"), "water-404");  // not rewritten: element 0 is owned
    // Written straight into the store to get a catalogue ink that was never granted into the
    // equipped slot.
    SecurePrefs::SetString("cosmetic_used_ink", "ink-rainbow");
    EXPECT_EQ(Cosmetics::GetUsedInk().id, "ink-01");
    EXPECT_EQ(SecurePrefs::GetString("cosmetic_used_ink"), "ink-01");
}

TEST_F(CosmeticsTest, TrackedGrantsAndEquipsReachAnalytics) {
    // Start-up may have sent events already, so the test remembers the count and looks at what
    // comes after it. The grant must come first and the equip second.
    std::size_t sent = Qel::PublisherAnalytics::sent().size();
    Cosmetics::UnlockItem(Type::Ink, "ink-rainbow", "ink-rainbow", true);
    Cosmetics::UseItem(Type::Ink, "ink-rainbow", true);
    ASSERT_EQ(Qel::PublisherAnalytics::sent().size(), sent + 2);
    const auto& collected = Qel::PublisherAnalytics::sent()[sent];
    EXPECT_EQ(collected.event, "itemCollected");
    EXPECT_EQ(collected.data["products"][0]["name"], "ink-rainbow");
    const auto& updated = Qel::PublisherAnalytics::sent().back();
    EXPECT_EQ(updated.event, "characterUpdated");
    EXPECT_EQ(updated.data["type"], "ink");
    // The two services name the same ink differently: the publisher event carries "04" as the id,
    // while the equip event carries the skin id without its dash.
    EXPECT_EQ(updated.data["id"], "04");
    const auto& equip = Qel::DDNAExtension::built().back();
    EXPECT_EQ(equip.name, "equip");
    EXPECT_EQ(equip.parameters.at("itemName"), "inkrainbow");
    EXPECT_EQ(equip.parameters.at("itemType"), "ink");
    EXPECT_EQ(Cosmetics::GetUsedInk().id, "ink-rainbow");
}

}  // namespace

namespace {

// The ink swatch shows the liquid in the ink's colour, or the rainbow strip, and sparkles on shining inks.
TEST_F(CosmeticsTest, InkSwatchShowsEachKindOfInk) {
    // A ref entry points to the node with that id. The liquid and rainbow fields receive a
    // component on that node, while shine receives the node's object itself, which is why the
    // checks below reach activeSelf in two ways.
    Engine::Json node = Engine::Json::parse(R"({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Ink", "components": [{"type": "RectTransform"},
            {"type": "InkUI", "liquid": {"ref": "liquid"}, "rainbow": {"ref": "rainbow"}, "shine": {"ref": "shine"}}],
         "children": [{"name": "Liquid", "id": "liquid", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                      {"name": "Rainbow", "id": "rainbow", "components": [{"type": "RectTransform"}, {"type": "RainbowUI"}]},
                      {"name": "Shine", "id": "shine", "components": [{"type": "RectTransform"}]}]}]})");
    Engine::GameObject* root = Engine::Templates::Instantiate(node, "test");
    auto* ink = root->GetComponentInChildren<Water::InkUI>();
    ASSERT_NE(ink, nullptr);
    struct Case {
        const char* id;
        bool liquid, rainbow, shine;
    };
    // One widget is reused for all three inks, so Init must also switch off what the previous ink
    // left on. The liquid goes on, off and on again, the rainbow off, on and off, and the shine
    // has to go out after the first ink.
    for (const Case& c : {Case{"ink-shiny-pink", true, false, true}, Case{"ink-rainbow", false, true, false},
                          Case{"ink-bright-red", true, false, false}}) {
        ink->Init(c.id);
        EXPECT_EQ(ink->liquid->gameObject()->activeSelf(), c.liquid) << c.id;
        EXPECT_EQ(ink->rainbow->gameObject()->activeSelf(), c.rainbow) << c.id;
        EXPECT_EQ(ink->shine->activeSelf(), c.shine) << c.id;
        if (c.liquid) {
            EXPECT_EQ(ink->liquid->color(), Cosmetics::GetInk(c.id).color) << c.id;
        }
    }
}

}  // namespace
