/*
 * Plays the chest screen from outside, by waiting for buttons to show and clicking them, and
 * checks what each opening grants. Three keys pay for the first opening; the second costs a video
 * or can be skipped, and its reveal closes the screen. Both reveals go through a skin panel or a
 * coin panel, depending on whether a chest skin is left to win. Because the screen is animated, a
 * test waits for a button before clicking it.
 */
#include "economy/cosmetics/Cosmetics.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/ui/PopupAlert.h"
#include "puzzle/items/Key.h"
#include "rewards/chest/KeyStore.h"
#include "rewards/chest/UnlockChestController.h"
#include "tests/rewards/prizes/RewardsGame.h"

using Dorvel::SecurePrefs;
using Water::Cosmetics;
using Water::Wallet;
using Water::Rewards::KeyStore;
using Water::Rewards::UnlockChestController;

namespace {

class Chest : public RewardsTesting::RewardsGame {
protected:
    // The keys are stored before the scene loads, so that the screen finds the full three when it
    // starts.
    UnlockChestController* OpenChest() {
        SecurePrefs::SetInt(Water::Items::Key::kCollectedKeys, 3);
        return Open<UnlockChestController>(UnlockChestController::kSceneName);
    }
    bool Await(Engine::Component* c, int frames = 60 * 5) {
        return StepUntil([c] { return Shown(c); }, frames);
    }
    using RewardsGame::Shown;
    // This overload would hide the inherited ones of the same name, so the using line above brings
    // them back for components.
    static bool Shown(Engine::GameObject* go) { return go && go->activeInHierarchy(); }
    static bool ChestOpen() { return Engine::SceneManager::IsSceneLoaded(UnlockChestController::kSceneName); }
    // Counts by kind and not by reward entry: an entry adds one for each of its glass, water and
    // pencil that is named and owned.
    static int OwnedChestSkins() {
        int owned = 0;
        for (const auto& r : Cosmetics::allChestRewards())
            owned += (!r.glass.empty() && Cosmetics::HasItem(Cosmetics::Type::Glass, r.glass)) +
                     (!r.water.empty() && Cosmetics::HasItem(Cosmetics::Type::Water, r.water)) +
                     (!r.pencil.empty() && Cosmetics::HasItem(Cosmetics::Type::Pencil, r.pencil));
        return owned;
    }
    // The reveal after an opening, then its way on (Use or the coin panel's continue).
    void RevealAndGoOn(UnlockChestController* chest) {
        // Either panel may come up, so the wait ends on whichever button shows first. A failed
        // assertion here leaves just this helper, and the calling test carries on.
        ASSERT_TRUE(StepUntil([&] { return Shown(chest->panelRewardSkinButtonUse) || Shown(chest->panelRewardCoinsButtonClose); }, 60 * 5));
        Click(Shown(chest->panelRewardSkinButtonUse) ? chest->panelRewardSkinButtonUse : chest->panelRewardCoinsButtonClose);
    }
};

// Three keys: the free opening gives a chest skin and clears the keys; the second intro asks, shows
// Free at once and Skip only later; the video opening gives a second skin and the screen unloads.
TEST_F(Chest, FreeOpeningThenAVideoOpeningThenTheScreenCloses) {
    Boot();
    auto* chest = OpenChest();
    ASSERT_NE(chest, nullptr);
    ASSERT_TRUE(Await(chest->buttonClaim));
    EXPECT_FALSE(Shown(chest->textAsk)) << "no question before the first opening";
    Click(chest->buttonClaim);
    ASSERT_TRUE(StepUntil([&] { return Shown(chest->panelRewardSkin); }, 60 * 3));
    EXPECT_EQ(KeyStore::CollectedKeys(), 0);
    EXPECT_EQ(OwnedChestSkins(), 1);
    // Taken as a copy, because a second opening follows later in the test.
    const auto first = *chest->lastGift();
    RevealAndGoOn(chest);
    const std::string used = !first.glass.empty()   ? Cosmetics::GetUsedGlass().id
                             : !first.water.empty() ? Cosmetics::GetUsedWater().id
                                                    : Cosmetics::GetUsedPencil().id;
    // Joining the three names gives the id of the one skin, as the names of the other kinds are
    // empty.
    EXPECT_EQ(used, first.glass + first.water + first.pencil) << "use equips the skin";

    ASSERT_TRUE(Await(chest->buttonFree));
    EXPECT_TRUE(Shown(chest->textAsk));
    EXPECT_FALSE(Shown(chest->buttonSkip)) << "Skip comes later";
    ASSERT_TRUE(Await(chest->buttonSkip, 60 * 3));
    Click(chest->buttonFree);
    // The free opening counts as the first, so a total of 2 means that the video was accepted.
    ASSERT_TRUE(StepUntil([&] { return chest->openings() == 2; }, 60 * 10)) << "the video paid";
    EXPECT_EQ(OwnedChestSkins(), 2);
    RevealAndGoOn(chest);
    EXPECT_TRUE(StepUntil([] { return !ChestOpen(); }, 60)) << "the second reveal ends the screen";
}

// With no video to watch, Free answers nothing, and Skip is still the way out.
TEST_F(Chest, WithAdsUnavailableTheChestStillCloses) {
    Boot("unavailable");
    auto* chest = OpenChest();
    ASSERT_TRUE(Await(chest->buttonClaim));
    Click(chest->buttonClaim);
    RevealAndGoOn(chest);
    ASSERT_TRUE(Await(chest->buttonSkip)) << "Free and then Skip";
    Click(chest->buttonFree);
    // Gives an opening 180 frames to happen; the count must still be 1 afterwards.
    game->Step(60 * 3);
    EXPECT_EQ(chest->openings(), 1);
    // The player is told there is no video, closes the message and leaves by Skip.
    ASSERT_TRUE(Water::PopupAlert::IsVisible());
    // While the message is up the back key must not close the chest screen behind it. The message
    // is then closed by its own button, and Skip is waited for again before it is clicked.
    Escape();
    ASSERT_TRUE(ChestOpen()) << "the back key is the message's";
    ASSERT_TRUE(game->Tap("Button0"));
    ASSERT_TRUE(StepUntil([] { return !Water::PopupAlert::IsVisible(); }, 60));
    ASSERT_TRUE(Await(chest->buttonSkip));
    Click(chest->buttonSkip);
    EXPECT_TRUE(StepUntil([] { return !ChestOpen(); }, 60));
}

// Every chest skin owned: each opening pays 1000 coins and grants no skin.
TEST_F(Chest, WithEveryChestSkinOwnedBothOpeningsPayCoins) {
    Boot();
    // Owning all the chest skins before the screen opens leaves nothing to draw, which forces the
    // coin reward.
    for (const auto& r : Cosmetics::allChestRewards()) {
        if (!r.glass.empty()) Cosmetics::UnlockItem(Cosmetics::Type::Glass, r.glass, "", false);
        if (!r.water.empty()) Cosmetics::UnlockItem(Cosmetics::Type::Water, r.water, "", false);
        if (!r.pencil.empty()) Cosmetics::UnlockItem(Cosmetics::Type::Pencil, r.pencil, "", false);
    }
    // Read after the unlocks, so the differences below come from the two openings alone.
    const std::int64_t before = Wallet::Coins();
    auto* chest = OpenChest();
    ASSERT_TRUE(Await(chest->buttonClaim));
    Click(chest->buttonClaim);
    ASSERT_TRUE(Await(chest->panelRewardCoinsButtonClose));
    EXPECT_FALSE(Shown(chest->panelRewardSkin));
    EXPECT_EQ(chest->panelRewardCoinsText->text(), "1,000");
    // The coins are already in the wallet while the panel is showing, before the player presses
    // continue.
    EXPECT_EQ(Wallet::Coins(), before + 1000);
    Click(chest->panelRewardCoinsButtonClose);
    ASSERT_TRUE(Await(chest->buttonFree));
    Click(chest->buttonFree);
    // The count alone is not enough to go on, because the click below needs the panel's button to
    // be showing as well.
    ASSERT_TRUE(StepUntil([&] { return chest->openings() == 2 && Shown(chest->panelRewardCoinsButtonClose); }, 60 * 10));
    EXPECT_EQ(Wallet::Coins(), before + 2000);
    Click(chest->panelRewardCoinsButtonClose);
    EXPECT_TRUE(StepUntil([] { return !ChestOpen(); }, 60));
}

}  // namespace
