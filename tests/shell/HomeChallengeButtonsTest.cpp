/*
 * Drives the home screen's challenge launchers, the Challenges badge and the hub's cup picture in
 * a running game and checks what a player sees and where presses lead. Tests start from a save
 * with level 1 won, write further wins or prefs, and bring them to the launchers by restarting the
 * home screen. Presses go through the harness, and StepUntil then runs frames until a condition
 * holds or its frame budget is spent. The small helpers report half-loaded state as false, so they
 * can be polled from the first frame after a press.
 */
#include <gtest/gtest.h>

#include "economy/cosmetics/Cosmetics.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/ui/PopupAlert.h"
#include "foundation/ui/widgets/TabGroup.h"
#include "modes/precise/PreciseFlow.h"
#include "rewards/challenges/ButtonChallenge.h"
#include "rewards/challenges/ChallengeStore.h"
#include "rewards/challenges/ChallengesController.h"
#include "rewards/challenges/ChallengesMenuBadge.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

using namespace ShellTesting;
using Water::Rewards::ButtonChallenge;
using Water::Rewards::ButtonChallengePrecise;
using Water::Rewards::ButtonChallengeVovudeGlass;
using Water::Rewards::ButtonChallengeZeduZizor;
using Water::Rewards::ChallengesController;

// Stays false while the hub or its tab group does not exist yet, so it can be polled right after a
// press. Requiring an idle fade as well means the hub has finished coming in, not merely been
// created.
bool HubOnTab(int tab) {
    auto* hub = ChallengesController::Instance();
    return hub && hub->tabGroup && hub->tabGroup->activeTab == tab && FadeIdle();
}

// A missing launcher, or one without its button, reads as not interactable instead of crashing the
// test.
bool Interactable(ButtonChallenge* b) { return b && b->button && b->button->interactable; }

// Gives null when the slot on the main controller holds another launcher type, so asserting the
// result checks the wiring as well as the presence.
template <class T>
T* Launcher(Water::Rewards::ButtonChallenge* b) {
    return dynamic_cast<T*>(b);
}

// The home screen again after main levels up to `won` are won: the launchers refresh on its start.
void ReturnHomeWith(Testing::GameHarness& game, int won) {
    // Wins start at 2 because the save already has level 1: a call with 20 completes levels 2 to
    // 20, nineteen in all.
    auto& progress = Water::LevelDirectory::Instance()->progress();
    for (int m = 2; m <= won; ++m) progress.CompleteLevel(m, 3, 1.0f);
    // The wins must be stored before this restart, or the launchers would refresh from the old
    // progress. A failed ASSERT below returns from this helper alone, not from the calling test.
    Water::MainController::Instance()->StartEnumerator();
    ASSERT_TRUE(StepUntil(game, HomeShown, 900));
}

// With only level 1 won every launcher is locked, says what opens it and takes no press.
TEST(HomeChallengeButtons, LockedLaunchersTellWhatOpensThemAndLeadNowhere) {
    HomeAfterFirstWin home("homechallocked");
    Testing::GameHarness& game = home.game();
    ASSERT_TRUE(StepUntil(game, HomeShown, 900));
    auto* main = Water::MainController::Instance();
    auto* zz = Launcher<ButtonChallengeZeduZizor>(main->buttonChallengeZeduZizor);
    auto* vovude = Launcher<ButtonChallengeVovudeGlass>(main->buttonChallengeVovudeGlass);
    auto* precise = Launcher<ButtonChallengePrecise>(main->buttonChallengePrecise);
    ASSERT_TRUE(zz && vovude && precise);
    // The casts give the list one element type, so the shared base members can be checked in a
    // single loop. The two panels are checked as a pair, because showing both or neither would
    // also be wrong.
    for (ButtonChallenge* b : {static_cast<ButtonChallenge*>(zz), static_cast<ButtonChallenge*>(vovude),
                               static_cast<ButtonChallenge*>(precise)}) {
        EXPECT_TRUE(b->IsLocked);
        EXPECT_TRUE(b->panelLocked->activeSelf());
        EXPECT_FALSE(b->panelUnlocked->activeSelf());
        EXPECT_FALSE(Interactable(b));
    }
    // This second locked face belongs to a played-out first part that waits for a later main
    // level, so it stays off while the mode has not opened at all.
    EXPECT_FALSE(zz->panelLocked2->activeSelf());
    // The first two texts wait for main levels, the third for the challenge ladder, which is why
    // winning main levels alone leaves Precise locked in the next test.
    EXPECT_EQ(zz->lockedText->text(), "Complete level 10 to unlock");
    EXPECT_EQ(vovude->lockedText->text(), "Complete level 20 to unlock");
    EXPECT_EQ(precise->lockedText->text(), "Win all 18 ladder challenges");

    for (const char* name : {"ChallengeZeduZizor", "ChallengeVovudeGlass", "ChallengePrecise"}) {
        // The tap must land on the object even though its button is disabled. The 30 frames then
        // give a wrongly opened hub or box time to show up before the checks.
        ASSERT_TRUE(game.Tap(name)) << name;
        game.Step(30);
        EXPECT_FALSE(Engine::SceneManager::IsSceneLoaded(ChallengesController::kSceneName)) << name;
        EXPECT_FALSE(Water::PopupAlert::IsVisible()) << name;
        EXPECT_TRUE(HomeShown()) << name;
    }
}

// Open modes show their progress; each press leads somewhere: Zed'u Zizor into its next level, Vovude
// Glass into its run. A played-out part waiting on main level 25
// keeps the press too.
TEST(HomeChallengeButtons, OpenLaunchersLeadIntoTheirModes) {
    HomeAfterFirstWin home("homechalopen");
    Testing::GameHarness& game = home.game();
    ASSERT_TRUE(StepUntil(game, HomeShown, 900));
    // The locked texts name levels 10 and 20, so reaching 20 opens both main-level modes in one
    // return.
    ReturnHomeWith(game, 20);
    auto* main = Water::MainController::Instance();
    auto* zz = Launcher<ButtonChallengeZeduZizor>(main->buttonChallengeZeduZizor);
    auto* vovude = Launcher<ButtonChallengeVovudeGlass>(main->buttonChallengeVovudeGlass);
    ASSERT_TRUE(zz && vovude);
    EXPECT_FALSE(zz->IsLocked);
    EXPECT_TRUE(Interactable(zz));
    EXPECT_FALSE(vovude->IsLocked);
    EXPECT_EQ(vovude->progressText->text(), "0");
    EXPECT_TRUE(Interactable(vovude));
    EXPECT_FALSE(Interactable(main->buttonChallengePrecise)) << "the ladder is not won";

    // Zed'u Zizor opens its next level; its Home and the back key come back here.
    for (bool back : {false, true}) {
        // The first pass leaves by the Home button, the second by the back key. Neither pass wins
        // the level, so the second press must open level 1 again.
        ASSERT_TRUE(game.Tap("ChallengeZeduZizor"));
        ASSERT_TRUE(StepUntil(game, [] { return LevelReady() && FadeIdle(); }, 600));
        EXPECT_EQ(Water::GameController::Instance()->CurrentGameClass(), "dont_drop");
        EXPECT_EQ(Water::GameController::Instance()->CurrentLevel(), 1);
        if (back) PressBack(game);
        else ASSERT_TRUE(game.Tap("ButtonHome"));
        // The home screen being shown is not enough: the game controller must be gone too, so that
        // the next press starts from a closed level.
        ASSERT_TRUE(StepUntil(game, [] { return !Water::GameController::Instance() && HomeShown(); }, 600)) << back;
    }

    // Vovude Glass opens its run; its Home and the back key lead back here.
    ASSERT_TRUE(game.Tap("ChallengeVovudeGlass"));
    ASSERT_TRUE(StepUntil(game, LevelReady, 600));
    EXPECT_EQ(Water::GameController::selectedGameClass(), "flip");
    PressBack(game);
    ASSERT_TRUE(StepUntil(game, [] { return !Water::GameController::Instance() && HomeShown(); }, 600));
    // Pressing again after the back key shows that leaving a run does not block the launcher, and
    // gives the Home button a run to leave.
    ASSERT_TRUE(game.Tap("ChallengeVovudeGlass"));
    ASSERT_TRUE(StepUntil(game, LevelReady, 600));
    ASSERT_TRUE(game.Tap("ButtonHome"));
    ASSERT_TRUE(StepUntil(game, [] { return !Water::GameController::Instance() && HomeShown(); }, 600));

    // Part 1 played out (level 10), main level 25 not won: the part-2 face, still pressable.
    Dorvel::SecurePrefs::SetLong("highest_level_dont_drop", 10);
    // The restart makes the launcher take up the pref just written. Main wins stop at 20, short of
    // the 25 the second part needs, so the launcher has to change its face.
    main->StartEnumerator();
    ASSERT_TRUE(StepUntil(game, HomeShown, 900));
    // The locked flag and the button are separate here: the second part is locked, yet the button
    // stays live so that the press can reach the hub's tab 1 instead of a level.
    EXPECT_TRUE(zz->IsLocked);
    EXPECT_TRUE(zz->panelLocked2->activeSelf());
    EXPECT_FALSE(zz->panelLocked->activeSelf());
    EXPECT_TRUE(Interactable(zz));
    ASSERT_TRUE(game.Tap("ChallengeZeduZizor"));
    EXPECT_TRUE(StepUntil(game, [] { return HubOnTab(1); }, 600));
}

// Played out, Zed'u Zizor shows the browse mark and still takes the press to the hub's tab. Precise,
// open once the ladder is won, shows its best and starts a run at glass 1; its Home asks, then returns.
TEST(HomeChallengeButtons, PlayedOutModesStayPressableAndPreciseStartsARun) {
    HomeAfterFirstWin home("homechaldone");
    Testing::GameHarness& game = home.game();
    ASSERT_TRUE(StepUntil(game, HomeShown, 900));
    auto& progress = Water::LevelDirectory::Instance()->progress();
    // Looping up to the store's own total wins the whole ladder, which opens Precise, without
    // repeating the ladder's length here.
    for (int n = 1; n <= Water::Rewards::ChallengeStore::TotalChallengeLevels(); ++n) progress.CompleteLevel("challenge", n, 1, 1.0f);
    Water::Rewards::ChallengeStore::SetChallengeCompleted("dont_drop", true);
    // The 4 stored here for level 1 is what the launcher later shows as its best, "4/10".
    progress.CompleteLevel("precise", 1, 4, 1.0f);
    ReturnHomeWith(game, 10);
    auto* main = Water::MainController::Instance();
    auto* zz = Launcher<ButtonChallengeZeduZizor>(main->buttonChallengeZeduZizor);
    auto* precise = Launcher<ButtonChallengePrecise>(main->buttonChallengePrecise);
    ASSERT_TRUE(zz && precise);
    EXPECT_FALSE(zz->IsLocked);
    // The browse mark takes the place of the progress text, so one must be on while the other is
    // off.
    EXPECT_TRUE(zz->browseIcon->activeSelf());
    EXPECT_FALSE(zz->progressText->gameObject()->activeSelf());
    EXPECT_TRUE(Interactable(zz));
    EXPECT_FALSE(precise->IsLocked);
    EXPECT_EQ(precise->progressText->text(), "4/10");
    EXPECT_TRUE(Interactable(precise));

    // The value must differ from 1, or the check after the press would pass even if the press did
    // not reset this static.
    Water::Flows::PreciseFlow::currentLevel = 6;  // left over from an earlier run
    ASSERT_TRUE(game.Tap("ChallengePrecise"));
    ASSERT_TRUE(StepUntil(game, LevelReady, 600));
    EXPECT_EQ(Water::GameController::selectedGameClass(), "precise");
    EXPECT_EQ(Water::Flows::PreciseFlow::currentLevel, 1);
    PressBack(game);
    ASSERT_TRUE(StepUntil(game, [] { return Water::PopupAlert::IsVisible(); }, 120));
    auto boxes = Engine::FindObjectsOfType<Water::PopupAlert>();
    // Exactly one box must exist before it is indexed; its second button is the one that confirms
    // leaving.
    ASSERT_EQ(boxes.size(), 1u);
    Click(game, boxes[0]->buttons[1]->gameObject());
    ASSERT_TRUE(StepUntil(game, [] { return !Water::GameController::Instance() && HomeShown(); }, 600));
    ASSERT_TRUE(game.Tap("ChallengeZeduZizor"));
    EXPECT_TRUE(StepUntil(game, [] { return HubOnTab(1); }, 600));
}

// The Challenges button counts what is new and hides the count at 0.
TEST(HomeChallengeButtons, TheChallengesBadgeShowsTheNewCount) {
    HomeAfterFirstWin home("homechalbadge");
    Testing::GameHarness& game = home.game();
    ASSERT_TRUE(StepUntil(game, HomeShown, 900));
    auto badges = Engine::FindObjectsOfType<Water::Rewards::ChallengesMenuBadge>();
    ASSERT_EQ(badges.size(), 1u);
    Water::Rewards::ChallengesMenuBadge* badge = badges[0];
    // Zero reaches the badge through a direct RefreshBadges call and 4 through a home restart, so
    // both routes are covered.
    Dorvel::SecurePrefs::SetInt("challenge_level_badge_menu", 0);
    Water::Rewards::ChallengesMenuBadge::RefreshBadges();
    EXPECT_FALSE(badge->background->enabled());
    EXPECT_FALSE(badge->text->gameObject()->activeSelf());
    Dorvel::SecurePrefs::SetInt("challenge_level_badge_menu", 4);
    Water::MainController::Instance()->StartEnumerator();
    ASSERT_TRUE(StepUntil(game, HomeShown, 900));
    EXPECT_TRUE(badge->background->enabled());
    EXPECT_TRUE(badge->text->gameObject()->activeSelf());
    EXPECT_EQ(badge->text->text(), "4");
}

// The hub's Vovude Cup picture is the equipped glass in its tint, with its smiling face and the water.
TEST(HomeChallengeButtons, TheVovudeTabShowsTheEquippedGlassAndWater) {
    using Water::Cosmetics;
    HomeAfterFirstWin home("homechalvovude");
    Testing::GameHarness& game = home.game();
    ASSERT_TRUE(StepUntil(game, HomeShown, 900));
    // The skins are unlocked, then equipped by writing the used-item keys directly, all before the
    // hub is opened.
    Cosmetics::UnlockItem(Cosmetics::Type::Glass, "glass-03", "", false);
    Cosmetics::UnlockItem(Cosmetics::Type::Water, "water-05", "", false);
    Dorvel::SecurePrefs::SetString(Cosmetics::CosmeticUsedKey(Cosmetics::Type::Glass), "glass-03");
    Dorvel::SecurePrefs::SetString(Cosmetics::CosmeticUsedKey(Cosmetics::Type::Water), "water-05");
    const auto& glass = Cosmetics::GetUsedGlass();
    // Stops the test if the written id was not taken up, since the later checks would then compare
    // the hub with some other glass.
    ASSERT_EQ(glass.id, "glass-03");
    ASSERT_TRUE(game.Tap("Challenges"));
    ASSERT_TRUE(StepUntil(game, [] { return HubOnTab(0); }, 600));
    auto* hub = ChallengesController::Instance();
    ASSERT_TRUE(hub->vovudeGlass && hub->vovudeFace && hub->vovudeWater);
    EXPECT_EQ(hub->vovudeGlass->color(), glass.color);
    ASSERT_TRUE(hub->vovudeGlass->sprite() && hub->vovudeFace->sprite());
    // Comparing paths keeps these checks independent of whether two loads give the same sprite
    // object.
    EXPECT_EQ(hub->vovudeGlass->sprite()->path(), glass.LoadGlassSprite()->path());
    EXPECT_EQ(hub->vovudeFace->sprite()->path(), glass.LoadFaceJolvySprite()->path());
    EXPECT_EQ(hub->vovudeWater->color(), Cosmetics::GetUsedWater().color);
    // Backs up the check above, which would prove little if the equipped water had the same tint
    // as water-01.
    EXPECT_NE(hub->vovudeWater->color(), Cosmetics::GetWater("water-01").color);
}

}  // namespace
