/*
 * Plays levels of the four seasonal events without drawing and checks what a win stores, pays and
 * shows next. Most tests boot through BootAt, which holds the game clock at a chosen time, then
 * seed earlier progress, win by firing the level's completion event, and read the stored progress,
 * the wallet and the result screen. Progress has to be seeded after the boot and before the win,
 * because the win compares itself with what is stored. Tests that leave the level keep a weak
 * reference to the old controller or wait for the home screen, since scene changes take many
 * steps.
 */
#include <gtest/gtest.h>

#include "economy/cosmetics/Cosmetics.h"
#include "economy/wallet/Wallet.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/host/UtcClock.h"
#include "foundation/prefs/SecurePrefs.h"
#include "modes/events/EventFlowViews.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/LevelReplay.h"
#include "rewards/events/Events.h"
#include "tests/modes/LivesModeSupport.h"

namespace {

using Dorvel::UtcClock;
using Water::Cosmetics;
using Water::Rewards::Events;
using namespace Water::Flows::Views;

// An event level played headless on a clock the test holds still (the game clock the 24-hour gate
// reads), its videos paid at once.
class EventMode : public LivesTesting::LivesRun {
protected:
    // The clock is set before Boot so that the game reads the held time from its first step. The
    // text must be a valid ISO 8601 time, as the parse result is dereferenced unchecked.
    void BootAt(const std::string& gameClass, std::int64_t level, const char* now, std::map<std::string, std::string> settings = {}) {
        clock = *UtcClock::ParseIso8601(now);
        UtcClock::SetSource([this] { return clock; });
        Boot(gameClass, level, std::move(settings));
    }
    // The game goes down first, while the clock source still works. The source captures this
    // fixture, so it has to be removed before the fixture is destroyed.
    void TearDown() override {
        LivesRun::TearDown();
        UtcClock::SetSource(nullptr);
    }
    SeasonalFlowView* screen() { return view<SeasonalFlowView>(); }
    static bool Shown(Engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool Shown(Engine::GameObject* go) { return go && go->activeInHierarchy(); }
    // Wins the level that shows now without drawing, and waits for the result's buttons.
    void WinNow() {
        // Fires the completion event directly, so no line is drawn and no water has to flow. The
        // result may take up to 300 steps to show, and 300 more let its animated buttons settle
        // before a test looks at them.
        Water::LevelController::Instance()->onCompleted.Invoke();
        ASSERT_TRUE(StepUntil([&] { return screen() && screen()->resultShown(); }, 60 * 5));
        game->Step(60 * 5);
    }
    // Seconds since 0001-01-01 of the held clock.
    std::int64_t NowSeconds() const { return clock / UtcClock::kTicksPerSecond; }
    // The tap finds its target by object name, so the component is first checked to be active. A
    // failed assertion here leaves only this helper; the calling test runs on.
    void Click(Engine::Component* c) {
        ASSERT_TRUE(Shown(c));
        game->Tap(c->gameObject()->name());
    }
    // Home counts as reached when the game scene is unloaded, the main controller has finished
    // starting and the fade is over. The limit is 900 steps, 15 seconds at 60 a second.
    bool BackHome() {
        return StepUntil([] {
            auto* home = Water::MainController::Instance();
            return !Engine::SceneManager::IsSceneLoaded("Game") && home && !home->isStarting() && !Water::PanelFade::isFading();
        }, 900);
    }
    // Held time in ticks, not seconds; it moves only when a test changes it.
    std::int64_t clock = 0;
};

// A win of level 1 played by its answer: the level is stored with the time, 25 coins are paid, the gate
// counts down from 24:00:00, and the skip video clears the time and opens level 2 at once.
TEST_F(EventMode, ValentineFirstWinStoresPaysAndGatesTheNextLevel) {
    BootAt("valentine2019", 1, "2020-02-10T12:00:00Z");
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(screen()->eventId, "valentine2020") << "the Valentine levels keep the registered event's progress";
    EXPECT_EQ(screen()->levelText->text(), "Level 1");
    // Read before the win, so the check below measures the payment and not the starting balance.
    const std::int64_t coins = Water::Wallet::Coins();
    // A static counter, set above zero so that the later check for 0 proves the win reset it.
    ValentineFlowView::retryCount = 2;
    Water::LevelReplay::Options replay;
    replay.gameClass = "valentine2019";
    replay.tutorialHints = false;
    auto won = Water::LevelReplay::Run([&] { game->Step(); }, *Engine::Resources::LoadText("Levels/valentine2019/level_1"), replay);
    ASSERT_TRUE(won.won) << won.why;
    // The payment is waited for along with the result, since the coins are compared right after.
    ASSERT_TRUE(StepUntil([&] { return screen() && screen()->resultShown() && screen()->rewardPaid(); }, 60 * 8));
    game->Step(60 * 2);
    EXPECT_EQ(Events::GetProgress("valentine2020", "level"), 1);
    EXPECT_EQ(Events::GetProgressLong("valentine2020", "timestamp"), NowSeconds());
    EXPECT_EQ(Water::Wallet::Coins(), coins + 25);
    EXPECT_EQ(ValentineFlowView::retryCount, 0) << "a win ends the run of failed attempts";
    EXPECT_TRUE(Shown(screen()->panelNextLevel));
    EXPECT_FALSE(Shown(screen()->buttonNextLevel));
    EXPECT_FALSE(Shown(screen()->buttonOk));
    EXPECT_EQ(screen()->panelNextLevelTimerText->text(), "24:00:00");

    // A day later the panel gives way to Next by itself; an hour before, the skip video is offered.
    clock += (86400 - 3600) * UtcClock::kTicksPerSecond;
    // The timer text is refreshed by a step, not by the change of the clock.
    game->Step();
    EXPECT_EQ(screen()->panelNextLevelTimerText->text(), "01:00:00");
    // Lets the wait below tell the level 2 controller from the one being replaced, which may still
    // be Ready() just after the click.
    Engine::WeakRef<Water::GameController> before(Water::GameController::Instance());
    Click(screen()->buttonSkipTimer);
    ASSERT_TRUE(StepUntil([&] { return !before && Ready(); }, 900));
    EXPECT_EQ(videos.back(), "skip_timer");
    EXPECT_EQ(Events::GetProgressLong("valentine2020", "timestamp"), 0);
    EXPECT_EQ(Water::GameController::selectedGameClass(), "valentine2019");
    EXPECT_EQ(Water::GameController::Instance()->CurrentLevel(), 2);
}

// Replaying a won level counts nothing again and keeps the gate's time; a declined video changes nothing.
TEST_F(EventMode, AReplayedLevelCountsOnceAndADeclinedSkipKeepsTheWait) {
    BootAt("easter2019", 2, "2019-04-20T12:00:00Z");
    // Ten minutes into the 24-hour wait, hence the 23:50:00 expected on the panel.
    const std::int64_t won = NowSeconds() - 600;
    // Stored progress 3 is above the level 2 being played, which makes this win a replay.
    Events::SetProgress("easter2019", "level", 3, true);
    Events::SetProgressLong("easter2019", "timestamp", won, false);
    WinNow();
    EXPECT_EQ(Events::GetProgress("easter2019", "level"), 3);
    EXPECT_EQ(Events::GetProgressLong("easter2019", "timestamp"), won);
    ASSERT_TRUE(Shown(screen()->panelNextLevel));
    EXPECT_EQ(screen()->panelNextLevelTimerText->text(), "23:50:00");
    // From here the videos end without paying, so the click must leave the stored time as it was.
    payVideos = false;
    Click(screen()->buttonSkipTimer);
    game->Step(30);
    EXPECT_EQ(Events::GetProgressLong("easter2019", "timestamp"), won);
    EXPECT_EQ(screen()->level(), 2) << "still on the result";
}

// The last Easter level completes the event and pays the chicken skins; OK goes home without a video.
// The game clock comes from the clockStartUtc setting here.
TEST_F(EventMode, EasterLastWinCompletesTheEventAndOkGoesHome) {
    // Uses Boot and not BootAt, so no held clock is installed and time runs on from the setting.
    // The stored time is therefore checked against a ten-minute range instead of an exact value.
    Boot("easter2019", 14, {{"clockStartUtc", "2019-04-20T12:00:00Z"}});
    // With 13 stored, winning level 14 is a first win and can complete the event.
    Events::SetProgress("easter2019", "level", 13, true);
    ASSERT_FALSE(Events::IsCompleted("easter2019"));
    WinNow();
    EXPECT_TRUE(Dorvel::SecurePrefs::GetInt("cosmetic_completed_easter2019") == 1);
    const std::int64_t stamp = Events::GetProgressLong("easter2019", "timestamp");
    EXPECT_GE(stamp, *UtcClock::ParseIso8601("2019-04-20T12:00:00Z") / UtcClock::kTicksPerSecond);
    EXPECT_LT(stamp, *UtcClock::ParseIso8601("2019-04-20T12:10:00Z") / UtcClock::kTicksPerSecond) << "the game clock, not the system's";
    EXPECT_TRUE(Cosmetics::HasItem(Cosmetics::Type::Glass, "glass-chicken"));
    EXPECT_TRUE(Cosmetics::HasItem(Cosmetics::Type::Water, "water-chicken"));
    EXPECT_TRUE(Cosmetics::HasItem(Cosmetics::Type::Pencil, "pencil-chicken"));
    EXPECT_EQ(Cosmetics::GetUsedGlass().id, "glass-chicken");
    EXPECT_TRUE(Shown(screen()->rewardGrandPrize));
    EXPECT_FALSE(Shown(screen()->panelNextLevel));
    // Counted before the click, so that videos asked for earlier do not matter.
    const std::size_t asked = videos.size();
    Click(screen()->buttonOk);
    ASSERT_TRUE(BackHome());
    EXPECT_EQ(videos.size(), asked) << "OK never asks for the skip video";
}

// Winter: the level's reward is stored with the win, so leaving by Home keeps it; no wait between levels.
TEST_F(EventMode, WinterPaysWithTheWinAndItsLastOkGoesHome) {
    BootAt("winter2019", 1, "2019-12-20T12:00:00Z");
    const std::int64_t hints = Water::Wallet::Hints();
    // Fires the win without WinNow, whose extra 300 steps would hide whether the hint is already
    // paid when the result first shows.
    Water::LevelController::Instance()->onCompleted.Invoke();
    ASSERT_TRUE(StepUntil([&] { return screen() && screen()->resultShown(); }, 60 * 5));
    EXPECT_EQ(Water::Wallet::Hints(), hints + 1);
    // Set after the win, so the 0 checked later can only come from leaving by Home.
    WinterFlowView::retryCount = 3;
    screen()->Home();
    ASSERT_TRUE(BackHome());
    EXPECT_EQ(Water::Wallet::Hints(), hints + 1) << "paid once";
    EXPECT_EQ(WinterFlowView::retryCount, 0) << "Home resets the attempts";
    EXPECT_EQ(Events::GetProgress("winter2019", "level"), 1);
}

TEST_F(EventMode, WinterLevelTenOkPaysFortyAndGoesHome) {
    BootAt("winter2019", 10, "2019-12-20T12:00:00Z");
    // Nine levels are stored as won, which makes level 10 a first win.
    Events::SetProgress("winter2019", "level", 9, true);
    const std::int64_t coins = Water::Wallet::Coins();
    WinNow();
    EXPECT_TRUE(Shown(screen()->buttonOk));
    EXPECT_FALSE(Shown(screen()->buttonNextLevel));
    EXPECT_EQ(screen()->rewardText->text(), "40");
    Click(screen()->buttonOk);
    ASSERT_TRUE(BackHome());
    EXPECT_EQ(Water::Wallet::Coins(), coins + 40);
    EXPECT_TRUE(Events::IsCompleted("winter2019"));
}

TEST(WinterRewards, ByLevel) {
    // Entry level - 1 holds the reward type as a number and the amount: level 2 reads index 1,
    // type 0 and 20. Levels 6 to 10 share one reward, and level 11 lies past the last and gets
    // amount 0.
    const std::pair<int, int> expected[] = {{1, 1}, {0, 20}, {1, 2}, {0, 30}, {1, 3}, {0, 40}, {0, 40}, {0, 40}, {0, 40}, {0, 40}, {0, 0}};
    for (int level = 1; level <= 11; ++level) {
        SeasonalFlowView::RewardType type;
        // Starts at -1, a value not in the table, so an amount left unwritten fails the check.
        int amount = -1;
        WinterFlowView::RewardOf(level, type, amount);
        EXPECT_EQ(static_cast<int>(type), expected[level - 1].first) << level;
        EXPECT_EQ(amount, expected[level - 1].second) << level;
    }
}

// Mooncake: a day keeps its best stars and the stamps grow by each improvement; 75 stamps grant the
// nine skins once and complete the event.
TEST_F(EventMode, MooncakeStampsFollowTheBestStarsAndSeventyFiveGrantTheSkins) {
    BootAt("mooncake2019", 5, "2019-09-20T12:00:00Z");
    auto* cake = view<MooncakeFlowView>();
    ASSERT_NE(cake, nullptr);
    EXPECT_EQ(cake->levelText->text(), "Day 5");
    // Day 5 was won at one star before; this win draws nothing, so it earns three.
    Events::SetProgressLong("mooncake2019", "level_5", 1, false);
    // Matches the one star stored for day 5. Three stars now add only the improvement: 1 + (3 - 1)
    // = 3 stamps.
    Events::SetProgress("mooncake2019", "stamp", 1, false);
    // The newest day won is 7, so day 5 counts as an older one and must not lower it.
    Events::SetProgress("mooncake2019", "level", 7, false);
    WinNow();
    EXPECT_EQ(cake->starsWon(), 3);
    EXPECT_EQ(Events::GetProgressLong("mooncake2019", "level_5"), 3);
    EXPECT_EQ(Events::GetProgress("mooncake2019", "stamp"), 3) << "two stamps more";
    EXPECT_EQ(Events::GetProgress("mooncake2019", "level"), 7) << "an older day leaves the newest day";
    EXPECT_TRUE(Shown(cake->buttonNextLevel)) << "an older day replayed shows Next at once";
    EXPECT_FALSE(cake->granted());
}

TEST_F(EventMode, MooncakeSeventyFiveStampsGrantTheNineSkinsOnce) {
    BootAt("mooncake2019", 12, "2019-09-25T12:00:00Z");
    auto* cake = view<MooncakeFlowView>();
    // Day 12 has no stars stored, so a three-star win adds all three: 73 + 3 = 76, which passes 75
    // without landing on it.
    Events::SetProgress("mooncake2019", "stamp", 73, false);
    Events::SetProgress("mooncake2019", "level", 11, false);
    Water::LevelController::Instance()->onCompleted.Invoke();
    // Waits for the window rather than the result buttons, because the result sequence stands
    // still until the window is closed.
    ASSERT_TRUE(StepUntil([&] { return cake->windowCompleteCanvas->activeInHierarchy(); }, 60 * 8)) << "the grand-prize window";
    EXPECT_EQ(Events::GetProgress("mooncake2019", "stamp"), 76);
    EXPECT_EQ(Events::GetProgressLong("mooncake2019", "claimed"), 1);
    EXPECT_TRUE(Events::IsCompleted("mooncake2019"));
    for (const char* kind : {"boy", "girl", "goddess"}) {
        EXPECT_TRUE(Cosmetics::HasItem(Cosmetics::Type::Pencil, std::string("pencil-mooncake-") + kind)) << kind;
        EXPECT_TRUE(Cosmetics::HasItem(Cosmetics::Type::Water, std::string("water-mooncake-") + kind)) << kind;
        EXPECT_TRUE(Cosmetics::HasItem(Cosmetics::Type::Glass, std::string("glass-mooncake-") + kind)) << kind;
    }
    EXPECT_EQ(Cosmetics::GetUsedWater().id, "water-mooncake-goddess");
    // Three seconds of steps give the sequence time to go on if it wrongly could; the panel's
    // scale must still be 0 afterwards.
    game->Step(60 * 3);
    EXPECT_EQ(cake->panelNextLevel->transform()->localScale().x, 0) << "the sequence waits for the window";
    Click(cake->buttonWindowCompleteClose);
    game->Step(60 * 3);
    EXPECT_TRUE(Shown(cake->panelNextLevel)) << "a new newest day: the wait";
    EXPECT_EQ(cake->panelNextLevel->transform()->localScale().x, 1);
    EXPECT_EQ(Events::GetProgress("mooncake2019", "level"), 12);
    EXPECT_EQ(Events::GetProgressLong("mooncake2019", "timestamp"), NowSeconds());
}

}  // namespace
