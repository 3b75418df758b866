#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "foundation/host/UtcClock.h"
#include "foundation/prefs/SecurePrefs.h"
#include "foundation/remote/RemoteVars.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "rewards/events/EventChallengeController.h"
#include "rewards/events/EventDailyChallengeController.h"
#include "rewards/events/EventLevelItem.h"
#include "rewards/offers/RewardedVideo.h"
#include "rewards/events/Events.h"
#include "rewards/events/PanelEventPromo.h"
#include "shell/MainController.h"
#include "tests/shell/ShellTestSupport.h"

using Dorvel::SecurePrefs;
using Dorvel::UtcClock;
using Water::Rewards::EventItem;
using Water::Rewards::Events;
using Water::Rewards::PanelEventPromo;

namespace {

std::int64_t At(const char* iso) { return *UtcClock::ParseIso8601(iso); }

// The real game on its home screen over a save past the first level, on a clock the test holds.
class EventsRun : public ::testing::Test {
protected:
    void Boot(const char* now) {
        clock = At(now);
        UtcClock::SetSource([this] { return clock; });
        home = std::make_unique<ShellTesting::HomeAfterFirstWin>("events");
        ASSERT_TRUE(ShellTesting::StepUntil(game(), ShellTesting::HomeShown, 900));
    }
    void TearDown() override {
        home.reset();
        UtcClock::SetSource(nullptr);
    }
    Testing::GameHarness& game() { return home->game(); }
    static PanelEventPromo* Promo(const std::string& id) {
        for (auto* p : Water::MainController::Instance()->eventPromo)
            if (p->id == id) return p;
        return nullptr;
    }
    std::int64_t clock = 0;
    std::unique_ptr<ShellTesting::HomeAfterFirstWin> home;
};

TEST_F(EventsRun, TheTableItsWindowsAndItsStoredKeys) {
    Boot("2019-04-20T12:00:00Z");
    std::vector<std::string> ids;
    for (const auto& e : Events::allEvents()) ids.push_back(e->id);
    EXPECT_EQ(ids, (std::vector<std::string>{"dummy_event", "valentine2020", "easter2019", "mooncake2019", "halloween2019", "winter2019"}));
    EXPECT_EQ(EventItem::EventProgressKey("easter2019", "level"), "cosmetic_v_easter2019 _level") << "the blank is kept";
    EXPECT_EQ(Events::EventKey("winter2019"), "event_winter2019");

    // A window forced at run time lasts until the next start: the built-in table is the schedule.
    Dorvel::RemoteVars::ForceSet("valentine", "start", std::int64_t{0});
    EXPECT_EQ(Events::GetEvent("valentine2020").GetStartDate(), UtcClock::FromUnixSeconds(0));
    Events::Init();
    EXPECT_EQ(Dorvel::RemoteVars::Get<std::int64_t>("valentineStart"), 1580515200);
    EXPECT_EQ(Events::GetEvent("easter2019").GetExpiredDate(), At("2019-04-30T00:00:00Z"));

    // Fourteen main wins complete Easter, not thirteen; a timestamp is never main progress.
    for (int i = 0; i < 13; ++i) Events::IncrementProgress("easter2019", "level", 1, true);
    EXPECT_FALSE(Events::IsCompleted("easter2019"));
    Events::SetProgressLong("easter2019", "timestamp", 99999999999, false);
    EXPECT_FALSE(Events::IsCompleted("easter2019"));
    EXPECT_EQ(Events::IncrementProgress("easter2019", "level", 1, true), 14);
    EXPECT_EQ(SecurePrefs::GetInt("cosmetic_completed_easter2019"), 1);
    EXPECT_EQ(SecurePrefs::GetFloat("cosmetic_v_easter2019 _level"), 14);
    // A target of 0 completes on the first main write.
    Events::SetProgress("halloween2019", "level", 0, true);
    EXPECT_TRUE(Events::IsCompleted("halloween2019"));
}

// An id the registry does not hold reads nothing and writes nothing, not even the placeholder's keys.
TEST_F(EventsRun, AnUnknownIdNeitherReadsNorWritesAnotherEvent) {
    Boot("2020-02-10T00:00:00Z");
    Events::SetProgress("dummy_event", "level", 5, false);
    const int keys = SecurePrefs::count();
    EXPECT_EQ(Events::IncrementProgress("valentine2019", "level", 1, true), 0);
    EXPECT_EQ(Events::SetProgressLong("valentine2019", "timestamp", 7, false), 0);
    Events::CompleteEvent("valentine2019");
    EXPECT_EQ(SecurePrefs::count(), keys);
    EXPECT_EQ(Events::GetProgress("valentine2019", "level"), 0);
    EXPECT_FALSE(Events::IsCompleted("valentine2019"));
    EXPECT_EQ(Events::GetProgress("dummy_event", "level"), 5);
    const EventItem& fallback = Events::GetEvent("valentine2019");
    EXPECT_EQ(fallback.id, "dummy_event");
    EXPECT_TRUE(fallback.IsEventStarted());
    EXPECT_LT(fallback.GetEventDuration(), 0) << "the placeholder never runs";
}

// A promo shows exactly while its event runs and is not completed; it counts down to its end.
TEST_F(EventsRun, PromoPanelsShowTheirRunningEventWithTimeLeftAndProgress) {
    Boot("2019-04-20T12:00:00Z");
    PanelEventPromo* easter = Promo("easter2019");
    ASSERT_NE(easter, nullptr);
    EXPECT_TRUE(easter->gameObject()->activeSelf()) << "Easter runs on 2019-04-20";
    for (const char* other : {"valentine2020", "mooncake2019", "winter2019"}) EXPECT_FALSE(Promo(other)->gameObject()->activeSelf()) << other;
    game().Step(2);
    EXPECT_EQ(easter->timerText->text(), "9 days left");
    EXPECT_EQ(easter->progressText->text(), "0/14");
    EXPECT_EQ(PanelEventPromo::TimeLeftText(3 * 86400 + 5 * 3600), "3 days left");
    EXPECT_EQ(PanelEventPromo::TimeLeftText(86399), "23:59:59");
    EXPECT_EQ(PanelEventPromo::TimeLeftText(-5), "00:00:00");

    Events::IncrementProgress("easter2019", "level", 14, true);
    Water::MainController::Instance()->UpdatePromoVisibility();
    EXPECT_FALSE(easter->gameObject()->activeSelf()) << "a completed event hides inside its window";

    // At the finish instant the window's duration is zero: not running.
    clock = At("2020-02-29T00:00:00Z");
    Water::MainController::Instance()->UpdatePromoVisibility();
    EXPECT_EQ(Events::GetEvent("valentine2020").GetEventDuration(), 0);
    EXPECT_FALSE(Promo("valentine2020")->gameObject()->activeSelf());
}

// The panel opens its popup; the popup's play button starts the next event level; Escape closes it.
TEST_F(EventsRun, ThePromoOpensThePopupWhosePlayStartsTheNextLevel) {
    Boot("2019-12-20T12:00:00Z");
    ASSERT_TRUE(Promo("winter2019")->gameObject()->activeSelf());
    ASSERT_TRUE(game().Tap("PromoWinter"));
    ASSERT_TRUE(ShellTesting::StepUntil(game(), [] { return Engine::SceneManager::IsSceneLoaded("EventWinter"); }, 60));
    ShellTesting::PressBack(game());
    ASSERT_TRUE(ShellTesting::StepUntil(game(), [] { return !Engine::SceneManager::IsSceneLoaded("EventWinter"); }, 60));

    Events::SetProgress("winter2019", "level", 3, true);
    ASSERT_TRUE(game().Tap("PromoWinter"));
    ASSERT_TRUE(ShellTesting::StepUntil(game(), [] { return Water::Rewards::EventChallengeController::Instance() != nullptr; }, 60));
    game().Step(30);
    ASSERT_TRUE(game().Tap("ButtonPlay"));
    ASSERT_TRUE(ShellTesting::StepUntil(game(), ShellTesting::LevelReady, 900));
    EXPECT_EQ(Water::GameController::selectedGameClass(), "winter2019");
    EXPECT_EQ(Water::GameController::Instance()->CurrentLevel(), 4);
    EXPECT_FALSE(Engine::SceneManager::IsSceneLoaded("EventWinter"));
}

// The home promo popup: at most one per 180 s, only from the third session or level 10, once per event.
TEST_F(EventsRun, ThePromoPopupOpensOncePerEventPastItsGates) {
    Boot("2019-04-20T12:00:00Z");
    auto* main = Water::MainController::Instance();
    // A save from one launch on level 2: neither gate is passed on its own start.
    EXPECT_FALSE(Engine::SceneManager::IsSceneLoaded("EventEaster"));
    SecurePrefs::SetLong("session_order", 3);
    main->lastPromoShown = -10000;
    main->StartEnumerator();
    ASSERT_TRUE(ShellTesting::StepUntil(game(), [] { return Engine::SceneManager::IsSceneLoaded("EventEaster"); }, 600));
    EXPECT_EQ(SecurePrefs::GetString("event_id_popup_shown"), "easter2019");
    ShellTesting::PressBack(game());
    ASSERT_TRUE(ShellTesting::StepUntil(game(), [] { return !Engine::SceneManager::IsSceneLoaded("EventEaster"); }, 60));
    main->lastPromoShown = -10000;
    main->StartEnumerator();
    ASSERT_TRUE(ShellTesting::StepUntil(game(), ShellTesting::HomeShown, 600));
    game().Step(30);
    EXPECT_FALSE(Engine::SceneManager::IsSceneLoaded("EventEaster")) << "not opened twice for the same event";

    // Once no event runs, the stored id is forgotten.
    clock = At("2019-06-01T00:00:00Z");
    main->lastPromoShown = -10000;
    main->StartEnumerator();
    ASSERT_TRUE(ShellTesting::StepUntil(game(), ShellTesting::HomeShown, 600));
    game().Step(5);
    EXPECT_FALSE(SecurePrefs::HasKey("event_id_popup_shown"));
}

// The daily window: the wait after a win, the tiles (stars, locks, the video on the next day), the
// scroll to the next day's row, and the skip video that clears the wait and starts the level.
TEST_F(EventsRun, TheDailyWindowGatesTheNextDayAndItsVideoSkipsTheWait) {
    Boot("2020-02-10T12:00:00Z");
    Events::SetProgress("valentine2020", "level", 4, true);
    Events::SetProgressLong("valentine2020", "level_2", 2, false);
    Events::SetProgressLong("valentine2020", "timestamp", Events::NowSeconds(), false);
    ASSERT_TRUE(game().Tap("PromoValentine"));
    Water::Rewards::EventDailyChallengeController* daily = nullptr;
    ASSERT_TRUE(ShellTesting::StepUntil(game(), [&] {
        auto* popup = Water::Rewards::EventChallengeController::Instance();
        daily = popup ? popup->gameObject()->GetComponent<Water::Rewards::EventDailyChallengeController>() : nullptr;
        return daily && !daily->tiles().empty();
    }, 60));
    game().Step();
    EXPECT_TRUE(daily->panelNext->activeSelf());
    EXPECT_FALSE(daily->buttonPlay->gameObject()->activeSelf());
    EXPECT_EQ(daily->timerText->text(), "24:00:00");
    EXPECT_EQ(daily->progressText->text(), "4/14");
    ASSERT_EQ(daily->tiles().size(), 14u);
    auto* tile2 = daily->tiles()[1];
    EXPECT_TRUE(tile2->stars[1]->activeSelf());
    EXPECT_FALSE(tile2->stars[2]->activeSelf());
    EXPECT_FALSE(daily->tiles()[3]->panelLock->activeSelf());
    EXPECT_TRUE(daily->tiles()[4]->panelWatchVideo->activeSelf()) << "day 5 waits for its day";
    for (std::size_t i = 5; i < 14; ++i) EXPECT_TRUE(daily->tiles()[i]->panelLock->activeSelf()) << "day " << i + 1;
    daily->ShowLevelSelect();
    game().Step(2);
    EXPECT_NEAR(daily->levelSelectScrollRect->verticalNormalizedPosition(), 1 - 0.5f / 9, 0.01f);
    daily->HideLevelSelect();

    // A locked day does nothing; a day later the wait is over by itself.
    daily->tiles()[8]->OnClick();
    game().Step(5);
    EXPECT_TRUE(Engine::SceneManager::IsSceneLoaded("EventValentine"));
    clock += 86400 * UtcClock::kTicksPerSecond;
    game().Step();
    EXPECT_FALSE(daily->panelNext->activeSelf());
    EXPECT_TRUE(daily->buttonPlay->gameObject()->activeSelf());

    // Within the wait, the video skips it: "timestamp" 0, and the next level starts.
    clock -= 3600 * UtcClock::kTicksPerSecond;
    game().Step();
    std::vector<Water::Rewards::VideoRequest> asked;
    Water::Rewards::RewardedVideo::show = [&](const Water::Rewards::VideoRequest& r, std::function<void()> paid) {
        asked.push_back(r);
        paid();
    };
    daily->NextChallenge();
    Water::Rewards::RewardedVideo::show = nullptr;
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].levelId, "60005");
    EXPECT_EQ(asked[0].placement1, "daily_challenge");
    EXPECT_EQ(Events::GetProgressLong("valentine2020", "timestamp"), 0);
    ASSERT_TRUE(ShellTesting::StepUntil(game(), ShellTesting::LevelReady, 900));
    EXPECT_EQ(Water::GameController::selectedGameClass(), "valentine2019");
    EXPECT_EQ(Water::GameController::Instance()->CurrentLevel(), 5);
}

}  // namespace
