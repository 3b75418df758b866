/*
 * Supplies the fixture for the race tests: a running game, a clock moved by hand and ways to put a
 * race into the preferences. SetUp replaces the clock before a game exists; Boot or BootHome then
 * creates the game, and JoinedRace writes a race for a fresh controller to read. Waits step
 * frames, which leave the race's clock alone, so a test can watch animations finish without the
 * countdown moving.
 */
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/host/QelController.h"
#include "foundation/host/UtcClock.h"
#include "foundation/prefs/SecurePrefs.h"
#include "rewards/offers/RewardedVideo.h"
#include "rewards/race/RaceController.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/GameHarness.h"

namespace RaceTesting {

using Water::Rewards::RaceController;

// The real game from its home screen, with a race stored as a joined one would be. The game's UTC
// clock stands still unless a test moves it (Advance), so the race's times are exact.
class RaceGame : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<std::int64_t>(Dorvel::UtcClock::FromUnixSeconds(1'767'225'600));  // 2026-01-01
        // The source holds its own share of the value, so Advance is seen through it at once and
        // the number lives as long as the source does.
        Dorvel::UtcClock::SetSource([c = clock] { return *c; });
    }
    void Advance(std::int64_t seconds) { *clock += seconds * Dorvel::UtcClock::kTicksPerSecond; }

    void TearDown() override {
        // The clock source and the video hook are static and would carry over to the next test.
        // The hook may also hold references to locals of the finished test.
        Dorvel::UtcClock::SetSource({});
        game = nullptr;
        own.reset();
        home.reset();
        Water::Rewards::RewardedVideo::show = nullptr;
    }

    void Boot(Testing::GameHarness::Options o = ShellTesting::HomeRun()) {
        // A second Boot needs own reset first; otherwise the new game is built while the old one
        // is still running.
        own = std::make_unique<Testing::GameHarness>(o);
        game = own.get();
        ASSERT_TRUE(StepUntil([] { return ShellTesting::HomeShown() || ShellTesting::LevelReady(); }, 60 * 10));
    }
    // The home screen itself, over a save with the first level won.
    void BootHome() {
        home = std::make_unique<ShellTesting::HomeAfterFirstWin>("race");
        game = &home->game();
        ASSERT_TRUE(StepUntil([] { return ShellTesting::HomeShown(); }, 60 * 10));
    }
    // A joined race started `secondsAgo` with the player at `playerLevel`, read by a new controller.
    RaceController* JoinedRace(std::int64_t secondsAgo, int playerLevel = 0) {
        using Dorvel::SecurePrefs;
        // A living controller has already read its race, so it is destroyed and a frame stepped
        // before the preferences change. Pointers to it held by the test are stale after this
        // call.
        if (RaceController* old = RaceController::InstanceIfAlive()) {
            Engine::Destroy(old->gameObject());
            game->Step();
        }
        SecurePrefs::SetBool(RaceController::PrefsRaceHasOffered, true);
        // The start is put in the past instead of moving the clock, so the race is secondsAgo old
        // at once.
        SecurePrefs::SetLong(RaceController::PrefsRaceStartTimestamp, RaceController::CurrentTimestamp() - secondsAgo);
        auto data = RaceController::Data::New();
        // The rivals keep their starting levels in the stored text, whatever the age of the race;
        // bringing them up to date is left to the code under test.
        data.playerLevels[0] = playerLevel;
        SecurePrefs::SetString(RaceController::PrefsRaceData, data.ToJson());
        SecurePrefs::SetInt(RaceController::PrefsRaceId, 1);
        return RaceController::Instance();
    }
    bool StepUntil(const std::function<bool()>& done, int frames) {
        // The condition is tested before each frame and again for the result, so it should only
        // read state.
        for (int i = 0; i < frames && !done(); ++i) game->Step();
        return done();
    }
    // A null widget is passed on as a null object and fails as an assertion instead of crashing
    // the run.
    void Click(Engine::Component* widget) { ClickObject(widget ? widget->gameObject() : nullptr); }
    void ClickObject(Engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(object->activeInHierarchy()) << object->name();
        ShellTesting::Click(*game, object);
    }
    void Escape() {
        Engine::Input::InjectKeyDown(Engine::KeyCode::Escape);
        game->Step();
        Engine::Input::InjectKeyUp(Engine::KeyCode::Escape);
        game->Step();
    }
    static bool Shown(const Engine::GameObject* o) { return o && o->activeInHierarchy(); }
    static bool Shown(Engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }

    std::shared_ptr<std::int64_t> clock;
    // Either own or home holds the game, or a local of the test does; the plain pointer below
    // follows whichever is in use and must be cleared before that one goes.
    std::unique_ptr<Testing::GameHarness> own;
    std::unique_ptr<ShellTesting::HomeAfterFirstWin> home;
    Testing::GameHarness* game = nullptr;
};

}  // namespace RaceTesting
