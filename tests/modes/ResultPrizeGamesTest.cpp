/*
 * Wins level 1 twice, once with the wheel as the free prize and once with the ball machine, and
 * follows the prize from its button through the video into the game's own scene and back. Pointer
 * presses drive the result screen, while the prize games are run by calling their controllers
 * directly. The wallet is read before the button is pressed and again after the game, and the view
 * must be the same object at the end, so the result was covered and not rebuilt.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "economy/wallet/Wallet.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Selectable.h"
#include "foundation/prefs/SecurePrefs.h"
#include "modes/standard/FillBonusPanel.h"
#include "modes/standard/MainFlowView.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelReplay.h"
#include "rewards/gacha/GachaBallController.h"
#include "rewards/gacha/GachaController.h"
#include "tests/support/GameHarness.h"

using Dorvel::SecurePrefs;
using Water::Flows::Views::MainFlowView;
using Water::Rewards::GachaBallController;
using Water::Rewards::GachaController;

namespace {

// Returns whether the condition holds after at most the given number of frames; it is tested
// before the first step, so a condition that is already true returns at once.
bool StepUntil(Testing::GameHarness& game, const std::function<bool()>& done, int frames) {
    for (int i = 0; i < frames && !done(); ++i) game.Step();
    return done();
}

// Press and release go out in separate frames, both at the position read before the first step, so
// a button that moves meanwhile does not shift the release.
void Click(Testing::GameHarness& game, Engine::GameObject* go) {
    ASSERT_NE(go, nullptr);
    ASSERT_TRUE(go->activeInHierarchy()) << go->name();
    const Engine::Vec2 at = go->transform()->position();
    Engine::Input::InjectPointerDown(at);
    game.Step();
    Engine::Input::InjectPointerUp(at);
    game.Step();
}

// A won main level whose free prize is the wheel (rotation entry 0) or the ball machine (1): the prize
// button's watched video opens its game, which pays, and closing it returns to the result.
TEST(ResultPrizeGames, EachPrizeButtonOpensItsGameAfterItsVideo) {
    for (const char* cycle : {"0", "1"}) {
        const bool wheel = std::string(cycle) == "0";
        SCOPED_TRACE(wheel ? "wheel" : "ball machine");
        Testing::GameHarness::Options options = Testing::GameHarness::WithoutDrawing();
        options.settings = {{"adOutcome", "watch"}, {"adDuration", "1"}, {"adLoadDelay", "0.2"}};
        // The harness is local to the pass, so the first game is gone before the second starts.
        Testing::GameHarness game(options);
        ASSERT_TRUE(StepUntil(game, [] { auto* g = Water::GameController::Instance(); return g && g->isReady(); }, 120));
        // The stored rotation holds a single entry and the index points at it, which settles the
        // prize before the level is won.
        SecurePrefs::SetString("free_prize_cycle", cycle);
        SecurePrefs::SetInt("free_prize_cycle_index", 0);
        SecurePrefs::SetBool("free_prize_tutorial", true);
        auto result = Water::LevelReplay::Run([&] { game.Step(1); }, *Engine::Resources::LoadText("Levels/main/level_1"), {});
        ASSERT_TRUE(result.won);
        auto* view = dynamic_cast<MainFlowView*>(Water::GameController::Instance()->view());
        ASSERT_NE(view, nullptr);
        auto* decline = view->fillBonus()->panelFillBonusButtonClaimCoinsDecline->gameObject();
        ASSERT_TRUE(StepUntil(game, [&] { return decline->activeInHierarchy(); }, 60 * 8));
        game.Step(30);
        Click(game, decline);
        ASSERT_TRUE(StepUntil(game, [&] { return view->resultSequenceDone(); }, 60 * 20));
        Engine::GameObject* button = (wheel ? view->buttonGacha : view->buttonGachaBall)->gameObject();
        ASSERT_TRUE(button->activeInHierarchy());

        // A prize may be paid in coins or in hints, so the sum of both is compared. It is taken
        // only now, after the win and the declined bottle, to keep their payments out of the
        // difference.
        const std::int64_t before = Water::Wallet::Coins() + Water::Wallet::Hints();
        Click(game, button);
        const char* scene = wheel ? "Gacha" : "GachaBall";
        // Four seconds leave room for the 0.2 s load and the 1 s video before the scene opens.
        ASSERT_TRUE(StepUntil(game, [&] { return Engine::SceneManager::IsSceneLoaded(scene); }, 60 * 4)) << "after the video";
        EXPECT_FALSE(button->activeInHierarchy());
        game.Step(60);
        if (wheel) {
            auto* gacha = GachaController::Instance();
            ASSERT_NE(gacha, nullptr);
            gacha->Spin();
            // The wait tests isSpinning before its first step, so it depends on Spin raising the
            // flag before it returns; the ball machine's wait below depends on GetGacha in the
            // same way.
            ASSERT_TRUE(StepUntil(game, [&] { return !gacha->isSpinning; }, 60 * 12));
            gacha->Skip();
        } else {
            auto* machine = GachaBallController::Instance();
            ASSERT_NE(machine, nullptr);
            machine->GetGacha();
            ASSERT_TRUE(StepUntil(game, [&] { return !machine->isSpinning; }, 60 * 8));
            machine->Skip();
        }
        // Read before the scene is gone: the prize must be in the wallet by the time Skip returns,
        // not when the scene unloads.
        EXPECT_GT(Water::Wallet::Coins() + Water::Wallet::Hints(), before);
        ASSERT_TRUE(StepUntil(game, [&] { return !Engine::SceneManager::IsSceneLoaded(scene); }, 60));
        ASSERT_EQ(Water::GameController::Instance()->view(), view) << "still the result";
        EXPECT_TRUE(view->buttonNextLevel->gameObject()->activeInHierarchy());
    }
}

}  // namespace
