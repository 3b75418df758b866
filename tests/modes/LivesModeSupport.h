#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/core/SceneManager.h"
#include <cstdio>
#include "foundation/ui/PanelFade.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelController.h"
#include "rewards/offers/RewardedVideo.h"
#include "shell/MainController.h"
#include "tests/support/GameHarness.h"

namespace LivesTesting {

// A level lost in a second or two: three drops fall far from the only glass.
inline const std::string kLosingLevel =
    R"(Metadata|0 0 0 1 1|{"ink":10,"hints":[]}|Pipe|3.5 5 0 1 1|{"direction":2,"velocity":0.5,"spawnRadius":0.06,"waterInterval":0.045,"waterCount":3}|Glass|-3.5 -3 0 1 1||)";

// A level of a class played with hearts, booted headless; rewarded videos are paid at once unless a
// test says otherwise.
class LivesRun : public ::testing::Test {
protected:
    void Boot(const std::string& gameClass, std::int64_t level, std::map<std::string, std::string> settings = {}) {
        Testing::GameHarness::Options o = Testing::GameHarness::WithoutDrawing();
        o.play = gameClass;
        o.playLevel = level;
        o.settings = std::move(settings);
        o.settings["adMediationInitDelay"] = "0.1";
        Water::Rewards::RewardedVideo::show = [this](const Water::Rewards::VideoRequest& r, std::function<void()> paid) {
            videos.push_back(r.reason);
            if (payVideos && paid) paid();
        };
        game = std::make_unique<Testing::GameHarness>(o);
        // The home screen's start sequence (behind the level) has ended too: it hides the fade.
        ASSERT_TRUE(StepUntil([] {
            auto* home = Water::MainController::Instance();
            return Ready() && home && !home->isStarting();
        }, 600));
    }
    void TearDown() override {
        Water::Rewards::RewardedVideo::show = nullptr;
        Water::Rewards::RewardedVideo::isAvailable = nullptr;
        game.reset();
    }
    static bool Ready() {
        auto* g = Water::GameController::Instance();
        return g && g->isReady() && !Water::PanelFade::isFading();
    }
    bool StepUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) game->Step();
        return done();
    }
    template <class View>
    View* view() {
        auto* g = Water::GameController::Instance();
        return g ? dynamic_cast<View*>(g->view()) : nullptr;
    }
    // Loses the level that shows now by its rules (its text swapped for the losing one first), and waits
    // until the next attempt is ready or the screen stops at a panel.
    template <class View>
    void LoseOnce() {
        Engine::WeakRef<Water::GameController> before(Water::GameController::Instance());
        // The next level scene builds the losing text; reload into it first.
        Water::GameController::SetLevelTextOverride(kLosingLevel, "losing level");
        Water::GameController::Instance()->Retry();
        ASSERT_TRUE(StepUntil([&] { return !before && Ready(); }, 600))
            << "before " << bool(before) << " game " << bool(Water::GameController::Instance()) << " ready "
            << (Water::GameController::Instance() && Water::GameController::Instance()->isReady()) << " fading "
            << Water::PanelFade::isFading();
        Engine::WeakRef<Water::GameController> losing(Water::GameController::Instance());
        Water::LevelController::Instance()->StartSimulation();
        ASSERT_TRUE(StepUntil([&] { return (!losing && Ready()) || (losing && view<View>() && view<View>()->isOutOfLives()); },
                              60 * 30));
    }
    void Click(Engine::GameObject* go) {
        ASSERT_NE(go, nullptr);
        ASSERT_TRUE(go->activeInHierarchy()) << go->name();
        const Engine::Vec2 at = go->transform()->position();
        Engine::Input::InjectPointerDown(at);
        game->Step();
        Engine::Input::InjectPointerUp(at);
        game->Step();
    }

    std::unique_ptr<Testing::GameHarness> game;
    std::vector<std::string> videos;
    bool payVideos = true;
};

}  // namespace LivesTesting
