// Pictures of the screens of the levels played with hearts and of the challenges hub (ScreenShots: only
// with WATERLINE_SHOTS=DIR set).
#include <gtest/gtest.h>

#include "economy/wallet/Wallet.h"
#include "engine/core/SceneManager.h"
#include "foundation/ui/widgets/TabGroup.h"
#include "modes/boss/BossFlowView.h"
#include "modes/boss/ChallengeFlowView.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/LevelDirectory.h"
#include "rewards/challenges/ChallengeIntros.h"
#include "rewards/challenges/ChallengesController.h"
#include "tests/modes/ScreenShotsSupport.h"

namespace {

using Water::Flows::Views::BossFlowView;
using Water::Flows::Views::ChallengeFlowView;

// Drives the boss and challenge screens through losing, reviving and winning, and takes a picture
// at each stop. Each test boots one game and keeps it to the end, so the order of steps matters:
// every picture depends on the lives and panels left by the steps before it. Losses are really
// simulated, while wins are raised directly as an event.
class LivesScreens : public LivesTesting::ScreenShots {
protected:
    // Down and up get a frame each, so the game sees a held key before its release.
    void PressBackKey() {
        Engine::Input::InjectKeyDown(Engine::KeyCode::Escape);
        game->Step();
        Engine::Input::InjectKeyUp(Engine::KeyCode::Escape);
        game->Step();
    }
};

TEST_P(LivesScreens, Boss) {
    BootShown(ShotOptions("boss"));
    Shot("boss_hud");
    // LoseOnce returns at the next ready attempt or once the view is out of lives, so the same
    // call serves for both losses.
    LoseOnce<BossFlowView>();
    LoseOnce<BossFlowView>();
    Shot("boss_revive");
    view<BossFlowView>()->WatchRetryRewardedVideo();
    ASSERT_TRUE(StepUntil([] { return Ready(); }, 600));
    for (int i = 0; i < 3; ++i) LoseOnce<BossFlowView>();
    Shot("boss_game_over");
    Water::GameController::Instance()->Retry();
    ASSERT_TRUE(StepUntil([] { return Ready(); }, 600));
    game->Step(20);
    // Invoking the event runs its listeners without solving the level.
    Water::LevelController::Instance()->onCompleted.Invoke();
    game->Step(60 * 4);
    Shot("boss_result");
}

TEST_P(LivesScreens, ChallengeAndHub) {
    // Runs before the boot, so lives left by an earlier size don't shift the three losses below.
    ChallengeFlowView::ResetLives(false);
    BootShown(ShotOptions("challenge"));
    Shot("challenge_hud");
    for (int i = 0; i < 3; ++i) LoseOnce<ChallengeFlowView>();
    Shot("challenge_revive");
    view<ChallengeFlowView>()->WatchRetryRewardedVideo();
    ASSERT_TRUE(StepUntil([] { return Ready(); }, 600));
    game->Step(20);
    Water::LevelController::Instance()->onCompleted.Invoke();
    game->Step(60 * 3);
    Shot("challenge_result");
    view<ChallengeFlowView>()->Continue();
    ASSERT_TRUE(StepUntil([] { return Water::Rewards::ChallengesController::Instance() && !Water::PanelFade::isFading(); }, 600));
    auto* hub = Water::Rewards::ChallengesController::Instance();
    const char* tabs[] = {"hub_ladder", "hub_zeduzizor", "hub_vovude", "hub_precise", "hub_turn_on"};
    // The index picks both tab and picture name: 3 opens the fourth tab and saves hub_precise.
    for (int i = 0; i < 5; ++i) {
        hub->tabGroup->OpenTab(i);
        Shot(tabs[i]);
    }
    using Type = Water::Rewards::ChallengeStore::ChallengeType;
    ASSERT_TRUE(Water::Rewards::ChallengeIntros::ShowTutorialChallenges(Type::VovudeGlass, {}));
    Shot("intro_vovude");
    PressBackKey();
    game->Step(10);
    ASSERT_TRUE(Water::Rewards::ChallengeIntros::ShowTutorialZeduZizorParts(16, 20, {}));
    Shot("intro_part3");
}

INSTANTIATE_TEST_SUITE_P(Sizes, LivesScreens, LivesTesting::kShotSizes);

}  // namespace
