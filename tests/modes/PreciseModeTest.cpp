#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/wallet/Wallet.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/ui/PopupAlert.h"
#include "modes/precise/PreciseFlow.h"
#include "modes/precise/PreciseFlowView.h"
#include "monetisation/analytics/PublisherAnalytics.h"
#include "puzzle/level/LevelDirectory.h"
#include "puzzle/level/ReplayAnswer.h"
#include "puzzle/water/Glass.h"
#include "tests/modes/LivesModeSupport.h"

namespace {

using Water::Flows::PreciseFlow;
using Water::Flows::Views::PreciseFlowView;

// Where a player presses: the open field under the glass's plinth.
constexpr Engine::Vec2 kField{0, -2.5f};
// The shipped hold of glass 1 and one that only wets its floor.
constexpr int kFillGlassOne = 67;
constexpr int kEarlyRelease = 10;

class PreciseMode : public LivesTesting::LivesRun {
protected:
    void SetUp() override {
        PreciseFlow::ResetProgress();
        PreciseFlowView::ResetRetryCounter();
        Qel::PublisherAnalytics::ResetRun();
    }
    PreciseFlowView* screen() { return view<PreciseFlowView>(); }
    PreciseFlow* rules() {
        auto* level = Water::LevelController::Instance();
        return level ? dynamic_cast<PreciseFlow*>(level->flow()) : nullptr;
    }
    // Presses the field for `frames` frames (0: keeps it held), then waits for the next attempt.
    void Hold(int frames) {
        Engine::WeakRef<Water::GameController> attempt(Water::GameController::Instance());
        Water::ReplayContext c{[this] { game->Step(); }, [attempt] { return bool(attempt); }, Water::LevelController::Instance(), 24};
        Water::ReplayPointer::Tap(c, kField, frames);
    }
    bool NextAttempt(Engine::WeakRef<Water::GameController>& before, int frames = 60 * 20) {
        return StepUntil([&] { return !before && Ready() && rules(); }, frames);
    }
    void PressBack() {
        Engine::Input::InjectKeyDown(Engine::KeyCode::Escape);
        game->Step();
        Engine::Input::InjectKeyUp(Engine::KeyCode::Escape);
        game->Step();
    }
    static std::vector<Engine::UI::Button*> Shown(Water::PopupAlert* box) {
        std::vector<Engine::UI::Button*> out;
        for (auto* b : box->buttons)
            if (b->gameObject()->activeInHierarchy()) out.push_back(b);
        return out;
    }
    int LivesShown() {
        int shown = 0;
        for (Engine::GameObject* life : screen()->activeLives) shown += life->activeInHierarchy() ? 1 : 0;
        return shown;
    }
    std::vector<std::pair<std::string, std::int64_t>> Missions() {
        std::vector<std::pair<std::string, std::int64_t>> out;
        for (const auto& s : Qel::PublisherAnalytics::sent())
            if (s.data.contains("missionName") && s.data["missionName"] == "Precise")
                out.emplace_back(s.event, s.data["missionId"].get<std::int64_t>() * 10 + s.data["attempt"].get<std::int64_t>());
        return out;
    }
};

// The placeholder gives way to the first measuring glass standing where it stood; the hold that fills it
// to the line wins it: 1 stored as the best glass, 5 coins, and the next load plays glass 2.
TEST_F(PreciseMode, AHoldThatFillsTheGlassWinsItAndTheNextGlassLoads) {
    Boot("precise", 1);
    ASSERT_TRUE(screen() && rules());
    ASSERT_TRUE(rules()->glass());
    EXPECT_TRUE(rules()->glass()->data.manualSmile && rules()->glass()->data.disableTheme);
    EXPECT_EQ(screen()->levelText->text(), "1/10");
    EXPECT_EQ(LivesShown(), 3);
    EXPECT_TRUE(screen()->tutorial->activeInHierarchy());
    const std::int64_t coins = Water::Wallet::Coins();

    Engine::WeakRef<Water::GameController> first(Water::GameController::Instance());
    Hold(kFillGlassOne);
    EXPECT_FALSE(screen()->tutorial->activeInHierarchy()) << "the press hides the tutorial";
    ASSERT_TRUE(NextAttempt(first));
    EXPECT_EQ(Water::LevelDirectory::Instance()->progress().GetLevelStars("precise", 1), 1);
    EXPECT_EQ(Water::Wallet::Coins(), coins + 5);
    EXPECT_EQ(PreciseFlow::currentLevel, 2);
    EXPECT_EQ(screen()->levelText->text(), "2/10");
    EXPECT_FALSE(screen()->tutorial->activeInHierarchy());
    EXPECT_EQ(LivesShown(), 3);
    // Started and completed for glass 1, attempt 1; then glass 2 started afresh.
    EXPECT_EQ(Missions(), (std::vector<std::pair<std::string, std::int64_t>>{
                              {"missionStarted", 11}, {"missionCompleted", 11}, {"missionStarted", 21}}));
}

// A release before the line loses a life once the glass has been still for 4 s: the countdown shows
// 3, 2, 1 first, then the glass repeats with 2 lives, as the second attempt.
TEST_F(PreciseMode, AnEarlyReleaseCostsALifeAfterTheCountdown) {
    Boot("precise", 1);
    Engine::WeakRef<Water::GameController> first(Water::GameController::Instance());
    Hold(kEarlyRelease);
    ASSERT_TRUE(StepUntil([&] { return screen() && screen()->panelTimer->activeInHierarchy(); }, 60 * 4)) << "the countdown";
    EXPECT_EQ(screen()->panelTimerText->text(), "3");
    ASSERT_TRUE(NextAttempt(first));
    EXPECT_EQ(PreciseFlow::currentLives, 2);
    EXPECT_EQ(LivesShown(), 2);
    EXPECT_EQ(PreciseFlow::currentLevel, 1);
    EXPECT_EQ(Water::LevelDirectory::Instance()->progress().GetLevelStars("precise", 1), 0);
    EXPECT_EQ(Missions(), (std::vector<std::pair<std::string, std::int64_t>>{
                              {"missionStarted", 11}, {"missionFailed", 11}, {"missionStarted", 12}}));
}

// Pouring on past the line spills onto the hot boards and loses at once, before the pour has ended.
TEST_F(PreciseMode, OverfillingLosesAtOnce) {
    Boot("precise", 1);
    Engine::WeakRef<Water::GameController> first(Water::GameController::Instance());
    Hold(60 * 4);
    EXPECT_TRUE(!first || first->IsRetrying()) << "lost while still pouring";
    ASSERT_TRUE(NextAttempt(first));
    EXPECT_EQ(PreciseFlow::currentLives, 2);
}

// A press that never brings water to the glass (the pipe is dry) ends in the time limit as a loss;
// nothing ends it sooner.
TEST_F(PreciseMode, APressThatNeverPoursEndsInTheTimeLimit) {
    Boot("precise", 1);
    Engine::WeakRef<Water::GameController> dry(Water::GameController::Instance());
    Water::GameController::SetLevelTextOverride(
        R"(Metadata|0 0 0 1 1|{"ink":0,"hints":[]}|Pipe|0 3 0 1 1|{"direction":2,"velocity":0.5,"spawnRadius":0.02,"waterInterval":0.04,"waterCount":0}|)"
        R"(BoardStatic|0 -0.15 0 1 1|{"size":{"x":1.8,"y":0.3}}|Glass|0 1 0 1 1|)",
        "dry pipe");
    dry->Retry();
    ASSERT_TRUE(NextAttempt(dry));
    EXPECT_EQ(PreciseFlow::currentLives, 3) << "a retry that is no loss";
    Engine::WeakRef<Water::GameController> held(Water::GameController::Instance());
    Engine::Input::InjectPointerAtWorld(Engine::InputEvent::Kind::PointerDown, kField, [](Engine::Vec2 w) {
        return Engine::Camera::main()->WorldToScreenPoint(w);
    });
    const int limit = static_cast<int>(PreciseFlow::PourTimeLimit * 60);
    game->Step(limit - 30);
    EXPECT_TRUE(held && !held->IsRetrying()) << "still waiting for water";
    ASSERT_TRUE(StepUntil([&] { return !held || held->IsRetrying(); }, 90)) << "lost in the time limit";
    Engine::Input::InjectPointerUp({0, 0});
    ASSERT_TRUE(NextAttempt(held));
    EXPECT_EQ(PreciseFlow::currentLives, 2);
}

// The last life lost opens the revive panel with no failed event; the video gives 3 lives on the same
// glass, giving up starts over at glass 1.
TEST_F(PreciseMode, TheLastLifeOffersAReviveOrAStartOver) {
    Boot("precise", 1);
    PreciseFlow::currentLevel = 3;
    PreciseFlow::currentLives = 1;
    Engine::WeakRef<Water::GameController> attempt(Water::GameController::Instance());
    attempt->Retry();
    ASSERT_TRUE(NextAttempt(attempt));
    Qel::PublisherAnalytics::ResetRun();
    Hold(kEarlyRelease);
    ASSERT_TRUE(StepUntil([&] { return screen()->panelRevive->activeInHierarchy() && Water::PanelFade::isFading() == false; }, 60 * 8));
    EXPECT_EQ(LivesShown(), 0);
    EXPECT_TRUE(Missions().empty()) << "no failed event";

    Engine::WeakRef<Water::GameController> revived(Water::GameController::Instance());
    Click(screen()->buttonRevive->gameObject());
    ASSERT_TRUE(NextAttempt(revived));
    EXPECT_EQ(videos.back(), "revive");
    EXPECT_EQ(PreciseFlow::currentLives, 3);
    EXPECT_EQ(PreciseFlow::currentLevel, 3);
    EXPECT_EQ(screen()->levelText->text(), "3/10");

    PreciseFlow::currentLives = 1;
    Engine::WeakRef<Water::GameController> again(Water::GameController::Instance());
    Hold(kEarlyRelease);
    ASSERT_TRUE(StepUntil([&] { return screen() && screen()->panelRevive->activeInHierarchy(); }, 60 * 8));
    Click(screen()->buttonSkipRevive->gameObject());
    ASSERT_TRUE(NextAttempt(again));
    EXPECT_EQ(PreciseFlow::currentLevel, 1);
    EXPECT_EQ(PreciseFlow::currentLives, 3);
}

// Home and the back key ask first; "no" stays, "yes" leaves for the home screen with the run as it is.
TEST_F(PreciseMode, LeavingAsksFirst) {
    Boot("precise", 1);
    PressBack();
    ASSERT_TRUE(StepUntil([] { return Water::PopupAlert::IsVisible(); }, 60));
    auto boxes = Engine::FindObjectsOfType<Water::PopupAlert>();
    ASSERT_EQ(boxes.size(), 1u);
    ASSERT_EQ(Shown(boxes[0]).size(), 2u);
    EXPECT_EQ(Shown(boxes[0])[0]->gameObject()->GetComponentInChildren<Engine::UI::Text>()->text(), "NO");
    Click(Shown(boxes[0])[0]->gameObject());
    ASSERT_TRUE(StepUntil([] { return !Water::PopupAlert::IsVisible(); }, 60));
    EXPECT_TRUE(Ready());

    Click(screen()->buttonHome->gameObject());
    ASSERT_TRUE(StepUntil([] { return Water::PopupAlert::IsVisible(); }, 60));
    boxes = Engine::FindObjectsOfType<Water::PopupAlert>();
    Click(Shown(boxes[0])[1]->gameObject());
    ASSERT_TRUE(StepUntil([] {
        auto* home = Water::MainController::Instance();
        return !Water::GameController::Instance() && home && !home->isStarting() && !Water::PanelFade::isFading();
    }, 600));
    EXPECT_FALSE(Engine::SceneManager::IsSceneLoaded("Game"));
}

}  // namespace
