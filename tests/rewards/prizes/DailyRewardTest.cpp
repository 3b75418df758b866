#include "economy/cosmetics/Cosmetics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/ui/PopupAlert.h"
#include "rewards/daily/DailyRewardController.h"
#include "rewards/daily/DailyRewardLadder.h"
#include "rewards/daily/DeepLinkRewardController.h"
#include "tests/rewards/prizes/RewardsGame.h"

using Dorvel::SecurePrefs;
using Water::Cosmetics;
using Water::Wallet;
using Water::Rewards::DailyRewardController;
using Water::Rewards::DailyRewardLadder;
using Water::Rewards::DeepLinkRewardController;

namespace {

class DailyReward : public RewardsTesting::RewardsGame {
protected:
    DailyRewardController* OpenPopup() {
        auto* popup = Open<DailyRewardController>(DailyRewardController::kSceneName);
        game->Step(15);  // the opening punch
        return popup;
    }
    // Claims a gift step and opens its box; frames until the reveal has ended.
    void ClaimAndOpenGift(DailyRewardController* popup) {
        Click(popup->buttonClaim);
        ASSERT_TRUE(StepUntil([&] { return Shown(popup->panelGiftButtonClaim); }, 90));
        game->Step(15);
        Click(popup->panelGiftButtonClaim);
        ASSERT_TRUE(StepUntil([&] { return !popup->isRevealing(); }, 120));
    }
    static int OwnedDailySkins() {
        int owned = 0;
        for (const auto& gift : Cosmetics::allDailyRewards())
            owned += (!gift.glass.empty() && Cosmetics::HasItem(Cosmetics::Type::Glass, gift.glass)) ||
                     (!gift.water.empty() && Cosmetics::HasItem(Cosmetics::Type::Water, gift.water)) ||
                     (!gift.pencil.empty() && Cosmetics::HasItem(Cosmetics::Type::Pencil, gift.pencil));
        return owned;
    }
};

// A fresh save at server day 1: the first claim pays 100 coins, stores step 1 and the day, greys the
// first tile and shows the countdown; a second claim the same day pays nothing and says so.
TEST_F(DailyReward, AFreshSavePaysOneHundredCoinsOncePerServerDay) {
    Boot();
    AwaitDay();
    auto* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->buttonClaimText->activeInHierarchy());
    EXPECT_FALSE(Shown(popup->buttonClaimTimerText));
    const std::int64_t before = Wallet::Coins();

    Click(popup->buttonClaim);
    EXPECT_EQ(Wallet::Coins(), before + 100);
    EXPECT_EQ(SecurePrefs::GetInt(DailyRewardLadder::kIndexKey), 1);
    EXPECT_EQ(SecurePrefs::GetLong(DailyRewardLadder::kDayKey), 1);
    EXPECT_TRUE(Shown(popup->buttonClaimTimerText));
    EXPECT_EQ(popup->days[0]->color().r, 0.3f);
    EXPECT_EQ(popup->days[1]->color().r, 1.0f);
    game->Step();
    EXPECT_EQ(popup->buttonClaimTimerText->text().substr(0, 3), "00:") << popup->buttonClaimTimerText->text();

    Click(popup->buttonClaim);
    EXPECT_EQ(Wallet::Coins(), before + 100);
    EXPECT_EQ(SecurePrefs::GetInt(DailyRewardLadder::kIndexKey), 1);
    EXPECT_TRUE(Water::PopupAlert::IsVisible()) << "the whoops box";

    // The next server day opens the next step: a gift.
    day = 2;
    Water::AppController::Instance()->UpdateSubscription(true);
    ASSERT_TRUE(StepUntil([] { return Water::AppController::Instance()->SubscriptionRedeemDayIndex() == 2; }, 600));
    popup->UpdateUI();
    EXPECT_TRUE(popup->buttonClaimText->activeInHierarchy());
}

// Gift steps pay a daily-reward skin when the box opens; a stored step outside the ladder (9) pays a
// gift too and wraps to 0; with 11 of 12 skins owned the gift is the last one; with all owned, 1000 coins.
TEST_F(DailyReward, GiftStepsPayASkinOrTheCoinFallbackAndWrap) {
    Boot();
    AwaitDay();
    const auto& gifts = Cosmetics::allDailyRewards();
    ASSERT_EQ(gifts.size(), 12u);
    auto unlock = [](const Cosmetics::SpecialReward& g) {
        if (!g.glass.empty()) Cosmetics::UnlockItem(Cosmetics::Type::Glass, g.glass, "", false);
        if (!g.water.empty()) Cosmetics::UnlockItem(Cosmetics::Type::Water, g.water, "", false);
        if (!g.pencil.empty()) Cosmetics::UnlockItem(Cosmetics::Type::Pencil, g.pencil, "", false);
    };
    for (std::size_t i = 0; i + 1 < gifts.size(); ++i) unlock(gifts[i]);
    ASSERT_EQ(OwnedDailySkins(), 11);

    SecurePrefs::SetInt(DailyRewardLadder::kIndexKey, 9);
    auto* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    const std::int64_t coins = Wallet::Coins();
    ClaimAndOpenGift(popup);
    EXPECT_EQ(OwnedDailySkins(), 12);
    const auto& last = gifts.back();
    const std::string lastId = !last.glass.empty() ? last.glass : !last.water.empty() ? last.water : last.pencil;
    ASSERT_EQ(popup->grantedIds().size(), 1u);
    EXPECT_EQ(popup->grantedIds()[0], lastId);
    EXPECT_EQ(Wallet::Coins(), coins);
    EXPECT_EQ(SecurePrefs::GetInt(DailyRewardLadder::kIndexKey), 0);
    EXPECT_EQ(SecurePrefs::GetLong(DailyRewardLadder::kDayKey), 1);
    ASSERT_TRUE(StepUntil([&] { return Shown(popup->panelRewardSkinButtonUse); }, 60));
    EXPECT_FALSE(popup->panelRewardCoins->activeInHierarchy());
    Click(popup->panelRewardSkinButtonUse);
    ASSERT_TRUE(StepUntil([] { return DailyRewardController::Instance() == nullptr; }, 30));
    EXPECT_EQ(Cosmetics::GetUsedGlass().id == last.glass, !last.glass.empty());
    EXPECT_EQ(Cosmetics::GetUsedWater().id == last.water, !last.water.empty());
    EXPECT_EQ(Cosmetics::GetUsedPencil().id == last.pencil, !last.pencil.empty());

    // Every skin owned: the next gift step (step 6) pays 1000 coins and wraps.
    SecurePrefs::SetInt(DailyRewardLadder::kIndexKey, 6);
    SecurePrefs::SetLong(DailyRewardLadder::kDayKey, 0);
    popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    ClaimAndOpenGift(popup);
    EXPECT_EQ(Wallet::Coins(), coins + 1000);
    EXPECT_TRUE(popup->grantedIds().empty());
    EXPECT_TRUE(popup->panelRewardCoins->activeInHierarchy());
    EXPECT_EQ(popup->panelRewardCoinsText->text(), "1,000");
    EXPECT_EQ(SecurePrefs::GetInt(DailyRewardLadder::kIndexKey), 0);
    EXPECT_FALSE(InputBlocked());
    Click(popup->panelRewardCoinsButtonClose);
    EXPECT_TRUE(StepUntil([] { return DailyRewardController::Instance() == nullptr; }, 30));
}

// Leaving at the closed gift box keeps the step: nothing is paid, nothing counted, and the same gift
// step is offered again the same day.
TEST_F(DailyReward, LeavingAtTheClosedGiftBoxKeepsTheStep) {
    Boot();
    AwaitDay();
    SecurePrefs::SetInt(DailyRewardLadder::kIndexKey, 1);
    const int owned = OwnedDailySkins();
    auto* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    Click(popup->buttonClaim);
    EXPECT_TRUE(popup->panelGift->activeInHierarchy());
    Escape();
    ASSERT_TRUE(StepUntil([] { return DailyRewardController::Instance() == nullptr; }, 30));
    EXPECT_EQ(SecurePrefs::GetInt(DailyRewardLadder::kIndexKey), 1);
    EXPECT_EQ(SecurePrefs::GetLong(DailyRewardLadder::kDayKey), 0);
    EXPECT_EQ(OwnedDailySkins(), owned);

    popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->buttonClaimText->activeInHierarchy()) << "still claimable today";
}

// The deep-link popup equips a full set, and closes without equipping when the ink is missing.
TEST_F(DailyReward, DeepLinkRewardEquipsOnlyAFullSet) {
    Boot();
    const auto pick = [](const auto& list) { return list.back().id; };
    for (bool withInk : {false, true}) {
        SCOPED_TRACE(withInk);
        const std::string usedGlass = Cosmetics::GetUsedGlass().id;
        DeepLinkRewardController::waterId = pick(Cosmetics::allWaters());
        DeepLinkRewardController::glassId = pick(Cosmetics::allGlasses());
        DeepLinkRewardController::pencilId = pick(Cosmetics::allPencils());
        DeepLinkRewardController::inkId = withInk ? pick(Cosmetics::allInks()) : "";
        // The in-app message grants the set before it opens the popup.
        Cosmetics::UnlockItem(Cosmetics::Type::Water, DeepLinkRewardController::waterId, "", false);
        Cosmetics::UnlockItem(Cosmetics::Type::Glass, DeepLinkRewardController::glassId, "", false);
        Cosmetics::UnlockItem(Cosmetics::Type::Pencil, DeepLinkRewardController::pencilId, "", false);
        if (withInk) Cosmetics::UnlockItem(Cosmetics::Type::Ink, DeepLinkRewardController::inkId, "", false);
        auto* popup = Open<DeepLinkRewardController>(DeepLinkRewardController::kSceneName);
        ASSERT_NE(popup, nullptr);
        game->Step(15);
        Click(popup->buttonUse);
        ASSERT_TRUE(StepUntil([] { return DeepLinkRewardController::Instance() == nullptr; }, 30));
        EXPECT_TRUE(DeepLinkRewardController::glassId.empty());
        EXPECT_EQ(Cosmetics::GetUsedGlass().id, withInk ? pick(Cosmetics::allGlasses()) : usedGlass);
        EXPECT_EQ(Cosmetics::GetUsedInk().id == pick(Cosmetics::allInks()), withInk);
    }
}

}  // namespace
