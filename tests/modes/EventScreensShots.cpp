// Pictures of the seasonal events' screens (home promo, popup, level select, level, result with the
// gate or OK). ScreenShots: only with WATERLINE_SHOTS=DIR set.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "foundation/host/UtcClock.h"
#include "modes/events/EventFlowViews.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/LevelDirectory.h"
#include "rewards/events/EventDailyChallengeController.h"
#include "rewards/events/Events.h"
#include "shell/MainController.h"
#include "tests/modes/ScreenShotsSupport.h"

namespace {

using Dorvel::UtcClock;
using Water::Rewards::Events;

// One event to picture: cls names the game class that is booted and the picture files, id is the
// key its progress is stored under, promo is the object tapped on the home screen, and now is the
// held time.
struct Shown {
    const char* cls;
    const char* id;
    const char* scene;
    const char* promo;
    const char* now;
};

// Valentine is the one entry whose class and progress key differ. Each time is picked per event,
// since one held date could not serve all four.
const Shown kEvents[] = {
    {"valentine2019", "valentine2020", "EventValentine", "PromoValentine", "2020-02-10T12:00:00Z"},
    {"easter2019", "easter2019", "EventEaster", "PromoEaster", "2019-04-20T12:00:00Z"},
    {"mooncake2019", "mooncake2019", "EventMooncake", "PromoMooncake", "2019-09-20T12:00:00Z"},
    {"winter2019", "winter2019", "EventWinter", "PromoWinter", "2019-12-20T12:00:00Z"},
};

class EventScreens : public LivesTesting::ScreenShots {
protected:
    // The game is closed before the clock source goes, and the source must go before the fixture
    // whose field it reads.
    void TearDown() override {
        ScreenShots::TearDown();
        UtcClock::SetSource(nullptr);
    }
    // Starts from an emptied data folder each time, so progress of the previous event cannot show
    // in the pictures. The clock is set before any harness is built.
    void BootEvent(const Shown& ev, bool home) {
        clock = *UtcClock::ParseIso8601(ev.now);
        UtcClock::SetSource([this] { return clock; });
        Testing::GameHarness::Options o;
        o.dataDir = (folder / "data").string();
        std::filesystem::remove_all(o.dataDir);
        std::filesystem::create_directories(o.dataDir);
        if (home) {
            // A save past the first level, so that the game starts on its home screen.
            o.play.clear();
            // A first short run completes level 1 with three stars and is closed, so the save is
            // there when BootShown opens the same folder.
            Testing::GameHarness first(o);
            first.Step();
            Water::LevelDirectory::Instance()->progress().CompleteLevel(1, 3, 0.0f);
            first.Close();
        } else {
            o.play = ev.cls;
            o.playLevel = 3;
        }
        // On the home screen there is no level to become ready, so the condition is true at once;
        // a level boot waits for Ready().
        BootShown(o, true, [home] { return home || Ready(); });
    }
    std::int64_t clock = 0;
};

TEST_P(EventScreens, PromoPopupAndDays) {
    for (const Shown& ev : kEvents) {
        BootEvent(ev, true);
        Events::SetProgress(ev.id, "level", 4, false);
        Events::SetProgressLong(ev.id, "level_1", 3, false);
        Events::SetProgressLong(ev.id, "level_2", 2, false);
        // Stored in seconds while the clock is in ticks, hence the division. The last win lies one
        // hour back, inside a 24-hour wait.
        Events::SetProgressLong(ev.id, "timestamp", clock / UtcClock::kTicksPerSecond - 3600, false);
        // The progress was written after the home screen came up, so the promo is refreshed by
        // hand before the picture.
        Water::MainController::Instance()->UpdatePromoVisibility();
        Shot(std::string(ev.cls) + "_promo");
        ASSERT_TRUE(game->Tap(ev.promo)) << ev.promo;
        game->Step(30);
        Shot(std::string(ev.cls) + "_popup");
        // The days picture is taken only if the popup has this button; a missing one is no
        // failure.
        if (game->Tap("ButtonDays")) Shot(std::string(ev.cls) + "_days");
        game.reset();
        UtcClock::SetSource(nullptr);
    }
}

TEST_P(EventScreens, LevelAndResult) {
    for (const Shown& ev : kEvents) {
        BootEvent(ev, false);
        Shot(std::string(ev.cls) + "_level");
        Water::LevelController::Instance()->onCompleted.Invoke();
        // Seven seconds at 60 steps each, for the result's animations to play out before the
        // picture.
        game->Step(60 * 7);
        Shot(std::string(ev.cls) + "_result");
        // Dropped inside the loop so that the next event boots on its own; the clock source is
        // cleared only once the game is gone.
        game.reset();
        UtcClock::SetSource(nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, EventScreens, LivesTesting::kShotSizes);

}  // namespace
