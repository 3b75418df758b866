#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Selectable.h"
#include "modes/standard/FillBonusPanel.h"
#include "modes/standard/MainFlowView.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/water/Glass.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

using namespace ShellTesting;

bool Covered() {
    auto* fade = Water::PanelFade::InstanceIfAlive();
    return fade && fade->overlay && fade->overlay->activeSelf() && fade->alpha() >= 1.0f;
}

// From the result's Next to the next level every frame shows either the won level's result (before
// and while the fade comes in), the opaque fade, or the next level built whole: never a level half
// built, an unloaded gap, or the home screen.
TEST(LevelChange, TheNextLevelComesInBehindTheFadeWithoutAGlitchFrame) {
    Testing::GameHarness game(Testing::GameHarness::WithoutDrawing());
    ASSERT_TRUE(StepUntil(game, LevelReady, 300));
    ASSERT_EQ(Water::GameController::Instance()->CurrentLevel(), 1);
    for (auto* glass : Engine::FindObjectsOfType<Water::Items::Glass>()) glass->FillWithWater();
    Water::LevelController::Instance()->StartSimulation();
    // The win's result: the bottle's coin offer declined, then the stars and Next.
    auto* view = dynamic_cast<Water::Flows::Views::MainFlowView*>(Water::GameController::Instance()->view());
    ASSERT_NE(view, nullptr);
    Engine::GameObject* decline = view->fillBonus()->panelFillBonusButtonClaimCoinsDecline->gameObject();
    ASSERT_TRUE(StepUntil(game, [&] { return decline->activeInHierarchy(); }, 60 * 12));
    game.Step(30);
    Click(game, decline);
    ASSERT_TRUE(StepUntil(game, [&] { return view->resultSequenceDone(); }, 60 * 15));
    Click(game, view->buttonNextLevel->gameObject());

    bool wasCovered = false;
    int glitches = 0;
    int frames = 0;
    for (; frames < 60 * 20; ++frames) {
        game.Step();
        auto* g = Water::GameController::Instance();
        bool next = g && g->CurrentLevel() == 2;
        if (next && g->isReady() && FadeIdle()) break;
        wasCovered = wasCovered || Covered();
        bool oldLevelShows = g && g->CurrentLevel() == 1 && !wasCovered;
        bool nextShows = next && g->isReady();
        if (!oldLevelShows && !nextShows && !Covered()) ++glitches;
        if (!g) {
            EXPECT_FALSE(Water::MainController::Instance()->canvas->activeSelf());
        }
    }
    ASSERT_LT(frames, 60 * 20) << "the next level never came";
    EXPECT_TRUE(wasCovered);
    EXPECT_EQ(glitches, 0);
    EXPECT_EQ(Engine::SceneManager::sceneCount(), 2);
}

}  // namespace
