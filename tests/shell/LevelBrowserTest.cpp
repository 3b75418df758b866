/*
 * Walks the level browser as a player does, from the home screen to the chapter list, into a
 * chapter's grid and on to a level or back out, and also calls the screen directly for cases that
 * are hard to reach by clicks. Polled conditions tell the two views apart and hold the test until
 * the fade is over, since both views live in one scene. Lookup helpers find tiles by number and
 * fetch the single message box. The last test needs no running game: it checks the scroll
 * arithmetic against fixed values.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/ui/PopupAlert.h"
#include "puzzle/level/LevelDirectory.h"
#include "shell/LevelsCategoryItem.h"
#include "shell/LevelsController.h"
#include "shell/LevelsItem.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

using namespace ShellTesting;
using Water::LevelsController;

// The instance is tested first because the screen does not exist before it opens or after it
// closes. An idle fade is part of the condition, so clicks that follow do not fall into the
// transition.
bool BrowserShown() {
    auto* s = LevelsController::Instance();
    return s && s->isOpened() && FadeIdle() && Engine::SceneManager::IsSceneLoaded(LevelsController::kSceneName);
}

// Calling BrowserShown first guards the pointer used after it, and the size check guards back() on
// an empty list. A tile gets its click handler only after its preview arrives, so a handler on the
// last tile is the sign that the grid can be used.
bool GridShown() {
    auto* s = LevelsController::Instance();
    return BrowserShown() && s->panelLevels->activeSelf() && s->levelItems.size() == 10 && s->levelItems.back()->onClick;
}

// The level panel must also be off, otherwise a grid still on screen could pass for the list.
bool ChapterListShown() {
    auto* s = LevelsController::Instance();
    return BrowserShown() && s->panelCategory->activeSelf() && !s->panelLevels->activeSelf();
}

Water::LevelsCategoryItem* ChapterTile(int chapter) {
    for (auto* tile : Engine::FindObjectsOfType<Water::LevelsCategoryItem>())
        if (tile->chapter == chapter) return tile;
    return nullptr;
}

// Searches the screen's own tile list, so the browser must be open. Null means the grid holds no
// tile with that number.
Water::LevelsItem* LevelTile(std::int64_t level) {
    for (auto* tile : LevelsController::Instance()->levelItems)
        if (tile->level == level) return tile;
    return nullptr;
}

// Null stands for no box as well as for several, so a non-null result proves that exactly one is
// open.
Water::PopupAlert* OnlyBox() {
    auto boxes = Engine::FindObjectsOfType<Water::PopupAlert>();
    return boxes.size() == 1 ? boxes[0] : nullptr;
}

// Shares one starting point between the tests: level 1 won, level 2 next. Call Open before
// OpenChapter, which looks for its tile on the open chapter list and uses it without a null check.
struct BrowserRun : HomeAfterFirstWin {
    BrowserRun() : HomeAfterFirstWin("levels") {}
    void Open() {
        ASSERT_TRUE(StepUntil(game(), HomeShown, 600));
        Click(game(), Water::MainController::Instance()->buttonLevels->gameObject());
        ASSERT_TRUE(StepUntil(game(), BrowserShown, 300));
    }
    void OpenChapter(int chapter) {
        Click(game(), ChapterTile(chapter)->gameObject());
        ASSERT_TRUE(StepUntil(game(), GridShown, 300));
    }
};

// The player's path: the browser opens on the chapter list, a locked chapter answers with the stars
// it needs, chapter 1 opens its grid with level 2 next to play, and level 2 starts.
TEST(LevelBrowser, LockedChapterExplainsAndAnUnlockedLevelIsPlayed) {
    BrowserRun run;
    run.Open();
    auto* screen = LevelsController::Instance();
    EXPECT_EQ(screen->levelText->text(), "1-" + std::to_string(Water::LevelDirectory::Instance()->catalog().LevelCount()));
    // A vertical position of 1 is the top of the list, where the open chapter 1 lies.
    EXPECT_FLOAT_EQ(screen->categoryScrollRect->verticalNormalizedPosition(), 1.0f);
    ASSERT_NE(ChapterTile(1), nullptr);
    // Ten levels with up to three stars each make 30; the one win so far brought 3.
    EXPECT_EQ(ChapterTile(1)->starText->text(), "3/30");
    EXPECT_FALSE(ChapterTile(1)->panelLocked->activeSelf());
    ASSERT_NE(ChapterTile(2), nullptr);
    EXPECT_TRUE(ChapterTile(2)->panelLocked->activeSelf());
    EXPECT_EQ(screen->comingSoon->transform()->GetSiblingIndex(), screen->categoryContent->childCount() - 1);

    Click(run.game(), ChapterTile(2)->gameObject());
    Water::PopupAlert* box = OnlyBox();
    ASSERT_NE(box, nullptr);
    // Only the number of stars is looked for, so the rest of the message may be reworded.
    EXPECT_NE(box->textMessage->text().find("24"), std::string::npos) << box->textMessage->text();
    Click(run.game(), box->buttons[0]->gameObject());
    run.game().Step();
    EXPECT_FALSE(Water::PopupAlert::IsVisible());
    EXPECT_TRUE(ChapterListShown()) << "a locked chapter never navigates";

    run.OpenChapter(1);
    EXPECT_EQ(screen->levelStarText->text(), "3/30");
    EXPECT_EQ(screen->levelCompletedText->text(), "1/10");
    // The bar's value is the number of completed levels, 1, and not the fraction 0.1 of the ten.
    EXPECT_FLOAT_EQ(screen->levelCompletedBar->value(), 1.0f);
    EXPECT_TRUE(LevelTile(1)->checkImage->activeSelf());
    EXPECT_FALSE(LevelTile(2)->panelLocked->activeSelf());
    // Winning level 1 opens level 2 and no more, so tile 3 marks the border between open and
    // locked.
    EXPECT_TRUE(LevelTile(3)->panelLocked->activeSelf());

    Click(run.game(), LevelTile(3)->gameObject());
    ASSERT_NE(OnlyBox(), nullptr) << "a locked level answers with a message box";
    Click(run.game(), OnlyBox()->buttons[0]->gameObject());
    run.game().Step();

    Click(run.game(), LevelTile(2)->gameObject());
    ASSERT_TRUE(StepUntil(run.game(), LevelReady, 600));
    EXPECT_EQ(Water::GameController::Instance()->CurrentLevel(), 2);
    // The progress store must agree with the running game, because it decides which level is
    // offered next.
    EXPECT_EQ(Water::LevelDirectory::Instance()->progress().CurrentLevel(), 2);
    EXPECT_FALSE(Engine::SceneManager::IsSceneLoaded(LevelsController::kSceneName));
}

// Escape on the grid goes back to the chapter list; on the chapter list it leaves for the home screen
// and counts the home press once, however often it is pressed while the fade runs.
TEST(LevelBrowser, EscapeStepsBackToTheListThenHome) {
    BrowserRun run;
    run.Open();
    run.OpenChapter(1);
    PressBack(run.game());
    ASSERT_TRUE(StepUntil(run.game(), ChapterListShown, 300));
    EXPECT_TRUE(LevelsController::Instance()->levelItems.empty());
    EXPECT_EQ(LevelsController::Instance()->levelText->text(),
              "1-" + std::to_string(Water::LevelDirectory::Instance()->catalog().LevelCount()))
        << "the list's header names the whole range again";

    // The counter is compared with its earlier value, so presses counted before this point do not
    // matter. Two back presses and a Home click follow without a wait, and together they may add
    // just 1.
    std::int64_t before = Dorvel::SecurePrefs::GetLong("tracker_home_push");
    PressBack(run.game());
    PressBack(run.game());
    Click(run.game(), LevelsController::Instance()->buttonHome->gameObject());
    ASSERT_TRUE(StepUntil(run.game(), HomeShown, 600));
    EXPECT_FALSE(Engine::SceneManager::IsSceneLoaded(LevelsController::kSceneName));
    EXPECT_EQ(Dorvel::SecurePrefs::GetLong("tracker_home_push"), before + 1);
}

// Tiles whose previews have not arrived yet still belong to the grid: clearing it at once leaves none
// behind, and closing the screen while they load is safe.
TEST(LevelBrowser, TilesStillLoadingTheirPreviewsAreCleared) {
    BrowserRun run;
    run.Open();
    auto* screen = LevelsController::Instance();
    // The tiles are added without running a frame, which keeps their previews outstanding and
    // their click handlers empty.
    for (int level = 1; level <= 10; ++level) screen->AddLevel(level);
    ASSERT_EQ(screen->levelItems.size(), 10u);
    EXPECT_FALSE(screen->levelItems.front()->onClick) << "no preview has arrived yet";
    screen->ClearLevels();
    run.game().Step(3);
    EXPECT_EQ(screen->levelContent->childCount(), 0);
    EXPECT_TRUE(Engine::FindObjectsOfType<Water::LevelsItem>(true).empty());

    // The second round leaves the tiles in place and unloads the whole scene under them while
    // their previews are still outstanding.
    for (int level = 1; level <= 10; ++level) screen->AddLevel(level);
    Engine::SceneManager::UnloadSceneAsync(LevelsController::kSceneName);
    run.game().Step(3);
    EXPECT_FALSE(LevelsController::Instance());
    EXPECT_TRUE(Engine::FindObjectsOfType<Water::LevelsItem>(true).empty());
}

// With every chapter open by stars, a tile numbered past the main list is shown locked and its click
// neither chooses nor loads a level.
TEST(LevelBrowser, TilePastTheListOpensNoLevel) {
    BrowserRun run;
    run.Open();
    Dorvel::SecurePrefs::SetLong("star", 100000);
    auto* screen = LevelsController::Instance();
    const int count = Water::LevelDirectory::Instance()->catalog().LevelCount();
    // Integer division finds the start of the last chapter: 95 levels give 94 / 10 * 10 + 1 = 91.
    // Subtracting 1 first keeps a full chapter whole, so 100 also gives 91 and not 101.
    screen->AddLevel((count - 1) / 10 * 10 + 1);  // the first level of the last chapter
    screen->AddLevel(count + 1);
    run.game().Step(2);
    ASSERT_EQ(screen->levelItems.size(), 2u);
    EXPECT_FALSE(screen->levelItems[0]->panelLocked->activeSelf()) << "the last chapter's first level is open by stars";
    EXPECT_TRUE(screen->levelItems[1]->panelLocked->activeSelf());
    // Calls the handler directly with the number past the list. The 60 frames that follow give a
    // wrongly started level load time to replace the browser.
    screen->levelItems[1]->onClick(count + 1);
    run.game().Step(60);
    EXPECT_NE(OnlyBox(), nullptr);
    EXPECT_EQ(Water::LevelDirectory::Instance()->progress().CurrentLevel(), 2);
    EXPECT_TRUE(Engine::SceneManager::IsSceneLoaded(LevelsController::kSceneName));
}

// Checks the two static position functions, where 1 is the top and 0 the bottom.
TEST(LevelBrowser, ScrollPositions) {
    struct Case { int unlocked, chapters; float position; };
    // The expected values fit 1 - (unlocked - 1.5) / (chapters - 1), held at 1: for 2 of 5 that is
    // 1 - 0.5 / 4 = 0.875. With 0 unlocked the result would pass 1, and a single chapter would
    // divide by zero, so both must give the top.
    for (Case c : {Case{2, 5, 0.875f}, Case{0, 20, 1.0f}, Case{20, 20, 0.5f / 19.0f}, Case{1, 1, 1.0f}})
        EXPECT_NEAR(LevelsController::ChapterScrollPosition(c.unlocked, c.chapters), c.position, 1e-6f)
            << c.unlocked << " of " << c.chapters;
    // The position moves in three steps as levels are completed: top up to 3, middle at 4 and 5,
    // bottom from 6. The pairs 3 and 4, and 5 and 6, pin the two borders.
    for (auto [completed, position] : {std::pair{0, 1.0f}, {3, 1.0f}, {4, 0.5f}, {5, 0.5f}, {6, 0.0f}, {10, 0.0f}})
        EXPECT_FLOAT_EQ(LevelsController::LevelScrollPosition(completed), position) << completed;
}

}  // namespace
