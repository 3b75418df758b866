/*
 * Checks the rules that open challenge rungs, game modes, badges and intro popups, against the
 * saved progress of a booted game. Helpers write wins straight into the level progress, and the
 * static store derives its states from that progress and from flags kept in SecurePrefs. Rung
 * states are stored rather than worked out on each read, so tests call
 * UpdateChallengeLevelStates() after changing progress and before reading them. Badges and seen
 * flags are kept apart from the states, and the tests check that repeated calls do not count them
 * twice.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/prefs/SecurePrefs.h"
#include "puzzle/level/LevelDirectory.h"
#include "rewards/challenges/ChallengeStore.h"
#include "tests/support/GameHarness.h"

namespace {

using Dorvel::SecurePrefs;
using Water::Rewards::ChallengeStore;
using State = ChallengeStore::State;

// The store over a real save of a game booted headless on its home screen.
class ChallengeStoreTest : public ::testing::Test {
protected:
    // A few steps let the start-up finish. The two assertions stop a test early if the prefs or
    // the 18 rungs are not there, since the checks below would then mean nothing.
    void SetUp() override {
        Testing::GameHarness::Options o = Testing::GameHarness::HomeScreen();
        o.render = false;
        game = std::make_unique<Testing::GameHarness>(o);
        game->Step(2);
        ASSERT_TRUE(SecurePrefs::IsInitialized());
        ASSERT_EQ(ChallengeStore::TotalChallengeLevels(), 18) << "the ladder is built at start-up";
    }
    Water::LevelProgress& progress() { return Water::LevelDirectory::Instance()->progress(); }
    void WinMain(std::int64_t level) { progress().CompleteLevel(level, 1, 1.0f); }
    // Both ends are included. Wins are recorded without asking whether a rung is open, which lets
    // a test give a star to a rung that is still shut.
    void WinLadder(int from, int to) {
        for (int n = from; n <= to; ++n) progress().CompleteLevel("challenge", n, 1, 0.0f);
    }
    // The score goes where a normal win passes its 1, so a best score is saved through the same
    // call as a level result.
    void VovudeBest(int score) { progress().CompleteLevel("flip", 1, score, 0.0f); }

    std::unique_ptr<Testing::GameHarness> game;
};

TEST_F(ChallengeStoreTest, PricesAndRewards) {
    // The price is 100 per rung and the reward one and a half times the price: rung 7 costs 700
    // and pays 1050.
    const std::tuple<int, int, int> table[] = {{1, 100, 150}, {7, 700, 1050}, {18, 1800, 2700}};
    for (auto [level, price, reward] : table) {
        EXPECT_EQ(ChallengeStore::ChallengeLevelPrice(level), price) << level;
        EXPECT_EQ(ChallengeStore::CalculateChallengeLevelReward(level), reward) << level;
    }
}

// Winning main level 5 n opens rung n once: the badges count the first unlock only; states by precedence.
TEST_F(ChallengeStoreTest, RungsOpenWithTheirMainLevelAndBadgeOnce) {
    EXPECT_EQ(ChallengeStore::GetChallengeLevelState(1), State::Locked);
    WinMain(5);  // the first completion runs the update
    EXPECT_EQ(ChallengeStore::GetChallengeLevelState(1), State::Unlocked);
    EXPECT_EQ(ChallengeStore::GetChallengeLevelMenuBadge(), 1);
    EXPECT_TRUE(ChallengeStore::IsChallengeLevelTabBadgeEnabled());
    EXPECT_TRUE(ChallengeStore::IsChallengeLevelBadgeEnabled(1));
    ChallengeStore::UpdateChallengeLevelStates();
    // Winning the same main level again with a better result, and updating twice more, must leave
    // the badge count at 1.
    progress().CompleteLevel(5, 3, 1.0f);
    ChallengeStore::UpdateChallengeLevelStates();
    EXPECT_EQ(ChallengeStore::GetChallengeLevelMenuBadge(), 1) << "no second badge for the same rung";
    WinMain(15);  // a main level without stars before it skips nothing: rung 3 opens, rung 2 stays locked
    EXPECT_EQ(ChallengeStore::GetChallengeLevelState(2), State::Locked);
    EXPECT_EQ(ChallengeStore::GetChallengeLevelState(3), State::Unlocked);

    // Each step outranks the one before: playable hides unlocked, failed hides playable, and a win
    // hides the failure.
    ChallengeStore::MarkChallengeLevelPlayable(1);
    EXPECT_EQ(ChallengeStore::GetChallengeLevelState(1), State::Playable);
    ChallengeStore::MarkChallengeLevelFailed(1);
    EXPECT_EQ(ChallengeStore::GetChallengeLevelState(1), State::Failed);
    WinLadder(1, 1);
    EXPECT_EQ(ChallengeStore::GetChallengeLevelState(1), State::Completed);
}

// Rungs past 12 need a Vovude best of 10 and 12 completed rungs, rung 13's own star counted.
TEST_F(ChallengeStoreTest, TheSecondPartNeedsTwelveWinsAndAVovudeBestOfTen) {
    // Wins main levels 5 to 90 in steps of five, which is one for each of the 18 rungs. The score
    // is then the one condition still missing below.
    for (int m = 5; m <= 90; m += 5) WinMain(m);
    WinLadder(1, 12);
    VovudeBest(9);
    ChallengeStore::UpdateChallengeLevelStates();
    EXPECT_FALSE(ChallengeStore::IsChallengeLevelUnlocked(13)) << "a best of 9 keeps 13 to 18 shut";
    VovudeBest(10);
    ChallengeStore::UpdateChallengeLevelStates();
    EXPECT_TRUE(ChallengeStore::IsChallengeLevelUnlocked(13));
    EXPECT_TRUE(ChallengeStore::IsChallengeLevelUnlocked(18)) << "twelve wins open the rest";
}

TEST_F(ChallengeStoreTest, ElevenWinsKeepRungThirteenShutEvenWithItsOwnStar) {
    // Stops at 65 = 5 * 13, so the main level for rung 13 is won, and with the score at 10 just
    // one ladder win is missing.
    for (int m = 5; m <= 65; m += 5) WinMain(m);
    WinLadder(1, 11);
    VovudeBest(10);
    ChallengeStore::UpdateChallengeLevelStates();
    EXPECT_FALSE(ChallengeStore::IsChallengeLevelUnlocked(13));
    // Rung 13 is won while still shut, which brings the count to 11 + 1 = 12.
    WinLadder(13, 13);
    ChallengeStore::UpdateChallengeLevelStates();
    EXPECT_TRUE(ChallengeStore::IsChallengeLevelUnlocked(13)) << "the count for 13 includes 13's own star";
}

TEST_F(ChallengeStoreTest, ModeUnlocks) {
    EXPECT_FALSE(ChallengeStore::IsChallengeZeduZizorLevelUnlocked(1));
    WinMain(10);
    EXPECT_TRUE(ChallengeStore::IsChallengeZeduZizorLevelUnlocked(10));
    // Level 0 is answered like the first part, which main level 10 opens.
    EXPECT_TRUE(ChallengeStore::IsChallengeZeduZizorLevelUnlocked(0));
    EXPECT_FALSE(ChallengeStore::IsChallengeZeduZizorLevelUnlocked(11));
    // The second part, levels 11 to 15, needs both five rungs and main level 25; the rungs alone
    // leave it shut.
    WinLadder(1, 5);
    EXPECT_FALSE(ChallengeStore::IsChallengeZeduZizorLevelUnlocked(11)) << "main level 25 not won";
    WinMain(25);
    EXPECT_TRUE(ChallengeStore::IsChallengeZeduZizorLevelUnlocked(15));
    EXPECT_FALSE(ChallengeStore::IsChallengeZeduZizorLevelUnlocked(16));
    EXPECT_FALSE(ChallengeStore::IsChallengeZeduZizorLevelUnlocked(21));
    // Levels past 20 fall back to part 1, although the check above refuses to open 21. A part
    // number therefore does not show that a level can be played.
    const std::pair<int, int> parts[] = {{1, 1}, {10, 1}, {11, 2}, {15, 2}, {16, 3}, {20, 3}, {21, 1}};
    for (auto [level, part] : parts) EXPECT_EQ(ChallengeStore::GetZeduZizorPartFromLevel(level), part) << level;

    EXPECT_FALSE(ChallengeStore::IsChallengeVovudeUnlocked());
    WinMain(20);
    EXPECT_TRUE(ChallengeStore::IsChallengeVovudeUnlocked());

    EXPECT_FALSE(ChallengeStore::IsChallengePreciseUnlocked());
    WinLadder(1, 18);
    EXPECT_TRUE(ChallengeStore::IsChallengePreciseUnlocked());
    ChallengeStore::ResetChallengeLevels();
    // With no rungs left, a plain test for "all rungs won" would be true, so the empty ladder has
    // to be refused explicitly.
    EXPECT_FALSE(ChallengeStore::IsChallengePreciseUnlocked()) << "an empty ladder opens nothing";
    // Puts the rungs back, so that the static store is not left with an empty ladder.
    ChallengeStore::RebuildLadder();
}

// Tab badges count once in the menu badge and are present whatever their stored value.
TEST_F(ChallengeStoreTest, TabBadgesCountByPresence) {
    ChallengeStore::EnableChallengeTabBadge("flip");
    ChallengeStore::EnableChallengeTabBadge("flip");
    EXPECT_EQ(ChallengeStore::GetChallengeLevelMenuBadge(), 1);
    // A stored false still counts as a badge, because the key's presence is what is checked.
    // Removing the badge is what clears it.
    SecurePrefs::SetBool("challenge_badge_tab_flip", false);
    EXPECT_TRUE(ChallengeStore::IsChallengeTabBadgeEnabled("flip"));
    ChallengeStore::RemoveChallengeTabBadge("flip");
    EXPECT_FALSE(ChallengeStore::IsChallengeTabBadgeEnabled("flip"));
    ChallengeStore::RemoveChallengeLevelMenuBadge();
    EXPECT_EQ(ChallengeStore::GetChallengeLevelMenuBadge(), 0);
}

// The unlock popups: the Zed'u Zizor intro first, the Vovude mark once, the part popups when due; a
// popup's seen flag waits for the popup itself.
TEST_F(ChallengeStoreTest, UnlockIntrosOpenOneAtATime) {
    WinMain(10);
    // The return value tells whether a popup was opened. The tab badge and the badge for part 1
    // are set at once, but the seen flag waits until the popup shows a few frames later.
    EXPECT_TRUE(ChallengeStore::AttemptToShowChallengeUnlockedTutorial(10, [] {}));
    EXPECT_FALSE(SecurePrefs::GetBool(ChallengeStore::TutorialChallengeZeduZizorPrefsKey)) << "set when it shows";
    EXPECT_TRUE(ChallengeStore::IsChallengeTabBadgeEnabled("dont_drop"));
    EXPECT_TRUE(ChallengeStore::IsZeduZizorBadgeEnabled(1));
    game->Step(3);  // the popup shows
    EXPECT_TRUE(SecurePrefs::GetBool(ChallengeStore::TutorialChallengeZeduZizorPrefsKey));
    EXPECT_FALSE(ChallengeStore::AttemptToShowChallengeUnlockedTutorial(10, [] {})) << "one open at a time, and seen";

    // Vovude has no popup here: the call returns false, yet it sets the seen flag and the tab
    // badge right away.
    EXPECT_FALSE(ChallengeStore::AttemptToShowChallengeUnlockedTutorial(20, [] {}));
    EXPECT_TRUE(SecurePrefs::GetBool(ChallengeStore::TutorialChallengeVovudeGlassPrefsKey));
    EXPECT_TRUE(ChallengeStore::IsChallengeTabBadgeEnabled("flip"));
    const int menu = ChallengeStore::GetChallengeLevelMenuBadge();
    // A later level runs the same check again, and the seen flag keeps the menu count from rising.
    EXPECT_FALSE(ChallengeStore::AttemptToShowChallengeUnlockedTutorial(24, [] {}));
    EXPECT_EQ(ChallengeStore::GetChallengeLevelMenuBadge(), menu) << "the Vovude mark comes once";

    WinMain(60);
    WinLadder(6, 12);
    // Part 2 is marked as seen so that its popup cannot answer first. Main level 60 is already won
    // at this point, so the different results for 59 and 60 come from the argument.
    SecurePrefs::SetBool(ChallengeStore::TutorialChallengeZeduZizorPart2PrefsKey, true);
    EXPECT_FALSE(ChallengeStore::AttemptToShowChallengeUnlockedTutorial(59, [] {}));
    EXPECT_TRUE(ChallengeStore::AttemptToShowChallengeUnlockedTutorial(60, [] {}));
    EXPECT_TRUE(ChallengeStore::IsZeduZizorBadgeEnabled(3));
}

}  // namespace
