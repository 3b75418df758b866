#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "foundation/remote/RemoteVars.h"
#include "modes/standard/MainFlowView.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelController.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/GameHarness.h"

namespace {

using Water::Flows::Views::MainFlowView;

MainFlowView* OpenLevel(Testing::GameHarness& game) {
    for (int i = 0; i < 120; ++i) {
        game.Step();
        auto* controller = Water::GameController::Instance();
        auto* view = controller ? dynamic_cast<MainFlowView*>(controller->view()) : nullptr;
        if (view && Water::LevelController::Instance() && Water::LevelController::Instance()->metadata()) return view;
    }
    return nullptr;
}

}  // namespace

// A field renamed on one side only (template or screen) leaves its button dead without a sound: most of
// them sit on panels a crawl of the visible screen never opens (boss offer, debug, result row, skip).
TEST(MainButtons, EveryButtonOfTheLevelScreenIsWired) {
    Testing::GameHarness game;
    MainFlowView* view = OpenLevel(game);
    ASSERT_NE(view, nullptr);
    // The fill bonus panel is a view of its own and wires its buttons when it is first shown.
    int buttons = 0;
    for (Engine::GameObject* panel : {view->panelGame, view->panelResult, view->panelBoss}) {
        ASSERT_NE(panel, nullptr);
        for (Engine::UI::Button* b : panel->GetComponentsInChildren<Engine::UI::Button>(true)) {
            ++buttons;
            EXPECT_GE(b->onClick.listenerCount(), 1) << b->gameObject()->name() << " does nothing";
        }
    }
    EXPECT_GT(buttons, 15);

    // Each named button is the one its handler is meant for, not only some button.
    const struct {
        const char* field;
        Engine::UI::Button* button;
        const char* object;
    } named[] = {
        {"buttonHome", view->buttonHome, "ButtonHome"},          {"buttonRetry", view->buttonRetry, "ButtonRetry"},
        {"buttonShop", view->buttonShop, "ButtonShop"},          {"buttonHint", view->buttonHint, "ButtonHint"},
        {"panelHintButtonHint", view->panelHintButtonHint, "ButtonHint"},
        {"buttonSkip", view->buttonSkip, "ButtonSkip"},          {"buttonNextLevel", view->buttonNextLevel, "ButtonNext"},
        {"buttonRateUs", view->buttonRateUs, "ButtonRateUs"},    {"buttonGacha", view->buttonGacha, "ButtonGacha"},
        {"buttonGachaBall", view->buttonGachaBall, "ButtonGachaBall"},
        {"buttonFreeGlass", view->buttonFreeGlass, "ButtonFreeGlass"},
        {"buttonFreePencil", view->buttonFreePencil, "ButtonFreePencil"},
        {"buttonBossPlay", view->buttonBossPlay, "ButtonPlay"},  {"panelBossNoThanks", view->panelBossNoThanks, "NoThanks"},
        {"buttonResultHome", view->buttonResultHome, "ButtonHome"},
        {"buttonResultRetry", view->buttonResultRetry, "ButtonRetry"},
        {"buttonResultLevels", view->buttonResultLevels, "ButtonLevels"},
    };
    for (const auto& n : named) {
        ASSERT_NE(n.button, nullptr) << n.field;
        EXPECT_EQ(n.button->gameObject()->name(), n.object) << n.field;
    }
    EXPECT_NE(view->buttonHome, view->buttonResultHome);
    EXPECT_NE(view->buttonHint, view->panelHintButtonHint);
    ASSERT_EQ(view->panelDebugButtons.size(), 3u);
}

// The debug buttons keep their order: the second one forces variant "b".
TEST(MainButtons, TheDebugVariantButtonsForceTheirOwnVariant) {
    Testing::GameHarness game;
    MainFlowView* view = OpenLevel(game);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->panelDebugButtons.size(), 3u);
    view->panelDebug->SetActive(true);
    game.Step();
    ShellTesting::Click(game, view->panelDebugButtons[1]->gameObject());
    EXPECT_EQ(Dorvel::RemoteVars::Get<std::string>("levelVariant"), "b");
}
