/*
 * Supplies the fixture that the prize tests share: it runs the game without drawing, and tests act
 * on it through injected input and stepped frames. SetUp starts the local day server, Boot then
 * creates the game with that server's address, and Open adds a reward scene over what is already
 * loaded. Time passes in the game only as frames are stepped, so waits are given as frame counts.
 * TearDown ends the game while the server is still there.
 */
#pragma once
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "economy/wallet/Wallet.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "foundation/host/QelController.h"
#include "shell/AppController.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/ServerWait.h"

namespace RewardsTesting {

// The real game, headless from its home scene, against a loopback day server answering `day`, with
// quick ads decided by the ad stand-in.
class RewardsGame : public ::testing::Test {
protected:
    void SetUp() override {
        // The route is in place before the server starts. The reply is built per request, so a
        // test can change the day while the game runs.
        server.Route("GET", "/day", [this](const Testing::LoopbackServer::Request&) {
            return Testing::LoopbackServer::Reply{200, "{\"d\":" + std::to_string(day.load()) + ",\"r\":3600}"};
        });
        ASSERT_TRUE(server.Start());
    }
    void TearDown() override { game.reset(); }

    void Boot(const std::string& adOutcome = "watch", const std::string& dataDir = {}) {
        Testing::GameHarness::Options o = Testing::GameHarness::HomeScreen();
        o.render = false;
        o.dataDir = dataDir;
        // A video lasts one second and loads in 0.2, which keeps the tests' waits short; adOutcome
        // decides whether it counts as watched.
        o.settings = {{"dayServiceUrl", server.url()}, {"adMediationInitDelay", "0.1"}, {"adOutcome", adOutcome},
                      {"adDuration", "1"},          {"adLoadDelay", "0.2"}};
        // The new harness is built before the assignment frees an old one, so a test that boots
        // twice must reset the game first.
        game = std::make_unique<Testing::GameHarness>(o);
        // A fresh save goes straight into level 1 behind the fade: the popups open once it has settled.
        StepUntil([] { return ShellTesting::LevelReady() || ShellTesting::HomeShown(); }, 60 * 10);
        game->Step(2);
    }
    // Frames until the day service answered (a real server on another thread: bounded by minutes of wall time).
    void AwaitDay() {
        auto* app = Water::AppController::Instance();
        ASSERT_NE(app, nullptr);
        app->UpdateSubscription(false);
        // Frames are stepped while waiting, so the game can take in the answer that arrives from
        // the other thread.
        Testing::WaitForServer([app] { return app->CurrentSubscriptionInfoState() == Water::SubscriptionInfoState::Ready; },
                               [this] { game->Step(); });
        ASSERT_EQ(app->CurrentSubscriptionInfoState(), Water::SubscriptionInfoState::Ready);
    }
    bool StepUntil(const std::function<bool()>& done, int frames) {
        // The condition is tested before a frame is spent, so one that already holds costs none.
        // It is evaluated once more for the return value and should therefore have no side
        // effects.
        for (int i = 0; i < frames && !done(); ++i) game->Step();
        return done();
    }
    template <class T>
    T* Open(const std::string& scene) {
        Engine::SceneManager::LoadScene(scene, Engine::LoadSceneMode::Additive);
        // Ten frames are allowed for the scene's controller to appear; after that the result may
        // be null, which callers assert on.
        StepUntil([] { return T::Instance() != nullptr; }, 10);
        return T::Instance();
    }
    void Click(Engine::Component* widget) {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->gameObject()->activeInHierarchy()) << widget->gameObject()->name();
        auto* rect = widget->GetComponent<Engine::UI::RectTransform>();
        ASSERT_NE(rect, nullptr);
        Engine::Vec2 corners[4];
        rect->GetWorldCorners(corners);
        // Corners 0 and 2 are opposite, so their mean is the centre of the widget.
        const Engine::Vec2 at = (corners[0] + corners[2]) * 0.5f;
        Engine::Input::InjectPointerDown(at);
        // Press and release fall in separate frames, so a click costs two frames of game time.
        game->Step();
        Engine::Input::InjectPointerUp(at);
        game->Step();
    }
    void Escape() {
        Engine::Input::InjectKeyDown(Engine::KeyCode::Escape);
        game->Step();
        Engine::Input::InjectKeyUp(Engine::KeyCode::Escape);
        game->Step();
    }
    static bool Shown(Engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    static bool InputBlocked() { return Qel::QelController::IsInputBlocked(); }

    // Atomic because the server's thread reads it while the test may write it.
    std::atomic<std::int64_t> day{1};
    Testing::LoopbackServer server;
    std::unique_ptr<Testing::GameHarness> game;
};

}  // namespace RewardsTesting
