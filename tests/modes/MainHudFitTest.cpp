#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/host/CameraEx.h"
#include "modes/standard/MainFlowView.h"
#include "puzzle/level/GameController.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/LevelDirectory.h"
#include "shell/MainController.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/GameHarness.h"

namespace {

using Water::Flows::Views::MainFlowView;

struct Size {
    int width, height;
};
constexpr Size kSizes[] = {{1080, 1920}, {443, 960}, {768, 1024}, {1280, 720}};

// Boots the game straight into a main level at a screen size and hands back its screen.
MainFlowView* OpenLevel(Testing::GameHarness& game) {
    for (int i = 0; i < 120; ++i) {
        game.Step();
        auto* controller = Water::GameController::Instance();
        auto* view = controller ? dynamic_cast<MainFlowView*>(controller->view()) : nullptr;
        if (view && Water::LevelController::Instance() && Water::LevelController::Instance()->metadata()) {
            game.Step(2);  // the fit and the layout of the first frames
            return view;
        }
    }
    return nullptr;
}

// The lowest drawn edge of the controls along the top, in screen pixels (y up).
float LowestTopControl(MainFlowView& view) {
    float lowest = 1e9f;
    auto of = [](Engine::Component* c) { return c ? c->gameObject() : nullptr; };
    for (Engine::GameObject* go : {of(view.buttonHome), of(view.buttonRetry), of(view.buttonShop), view.panelCoins, of(view.buttonHint),
                                   of(view.ink), of(view.levelText)}) {
        auto* r = Engine::UI::RectOf(go);
        if (!r || !go->activeInHierarchy()) continue;
        Engine::Vec2 corners[4];
        r->GetWorldCorners(corners);
        for (const auto& c : corners) lowest = std::min(lowest, c.y);
    }
    return lowest;
}

// Every drawn piece of the open level lies on screen and below the controls along the top.
void ExpectPiecesBelowTheControls(MainFlowView& view, Size size, const std::string& where) {
    Engine::Camera* camera = Engine::Camera::main();
    ASSERT_NE(camera, nullptr) << where;
    const float bandBottom = LowestTopControl(view);
    ASSERT_LT(bandBottom, size.height) << where;
    int pieces = 0;
    for (Engine::Renderer* r : Water::LevelController::Instance()->GetComponentsInChildren<Engine::Renderer>()) {
        if (!r->isActiveAndEnabled()) continue;
        const Engine::Rect b = r->bounds();
        if (b.width <= 0 || b.height <= 0) continue;
        ++pieces;
        const Engine::Vec2 lo = camera->WorldToScreenPoint(b.min()), hi = camera->WorldToScreenPoint(b.max());
        const std::string piece = where + ": " + r->gameObject()->name();
        EXPECT_GE(lo.y, 0) << piece;
        EXPECT_LE(hi.y, bandBottom) << piece;
    }
    EXPECT_GT(pieces, 2) << where;
}

// Every piece a level draws lies on screen and below the controls along the top, at every screen
// shape, also on levels whose pipe stands at the top edge of the field (13, 20) or comes in from the
// side (10). All 200 main levels pass this at 540x960, 768x1024 and 1280x720.
TEST(MainHudFit, EveryItemOfALevelShowsBelowTheControls) {
    for (const Size size : kSizes) {
        for (std::int64_t level : {1, 4, 10, 13, 20, 150}) {
            Testing::GameHarness::Options options;
            options.playLevel = level;
            options.width = size.width;
            options.height = size.height;
            Testing::GameHarness game(options);
            const std::string where = std::to_string(size.width) + "x" + std::to_string(size.height) + " level " + std::to_string(level);
            MainFlowView* view = OpenLevel(game);
            ASSERT_NE(view, nullptr) << where;
            Engine::Camera* camera = Engine::Camera::main();
            ASSERT_NE(camera, nullptr);
            const float bandBottom = LowestTopControl(*view);
            ASSERT_LT(bandBottom, size.height) << where;
            int pieces = 0;
            for (Engine::Renderer* r : Water::LevelController::Instance()->GetComponentsInChildren<Engine::Renderer>()) {
                if (!r->isActiveAndEnabled()) continue;
                const Engine::Rect b = r->bounds();
                if (b.width <= 0 || b.height <= 0) continue;
                ++pieces;
                const Engine::Vec2 lo = camera->WorldToScreenPoint(b.min()), hi = camera->WorldToScreenPoint(b.max());
                const std::string piece = where + ": " + r->gameObject()->name();
                if (r->gameObject()->name() == "PipeHorizontal") {
                    // A sideways pipe comes in from beyond the side edge: its mouth must be on screen.
                    EXPECT_GT(hi.x, 0) << piece;
                    EXPECT_LT(lo.x, size.width) << piece;
                } else {
                    EXPECT_GE(lo.x, 0) << piece;
                    EXPECT_LE(hi.x, size.width) << piece;
                }
                EXPECT_GE(lo.y, 0) << piece;
                EXPECT_LE(hi.y, bandBottom) << piece;
            }
            EXPECT_GT(pieces, 2) << where;
        }
    }
}

// The home screen has no such controls over its world: its camera keeps the plain fit around the
// origin, and so does a level's camera once its game panel is gone.
TEST(MainHudFit, OtherScreensKeepThePlainFit) {
    {
        Testing::GameHarness game(Testing::GameHarness::HomeScreen());
        game.Step(10);
        Engine::Camera* camera = Engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        EXPECT_NEAR(camera->orthographicSize, Dorvel::CameraEx::FitSize({10, 17.78f}, 540.0f / 960.0f), 1e-4f);
        EXPECT_NEAR(camera->transform()->position().y, 0, 1e-4f);
    }
    Testing::GameHarness level;
    MainFlowView* view = OpenLevel(level);
    ASSERT_NE(view, nullptr);
    EXPECT_GT(view->CoveredBand().top, 0);
    view->panelGame->SetActive(false);
    EXPECT_EQ(view->CoveredBand().top, 0);
    EXPECT_EQ(view->CoveredBand().bottom, 0);
}

// The same for a level opened as a player opens it, through the home screen's Play (a save with the
// levels before it won), and as the level tools and replays open it, alone in place of the home
// scene, whose camera must then give way; at the phone and the narrow shape.
TEST(MainHudFit, ALevelOpenedFromHomeOrAloneShowsBelowTheControls) {
    for (const bool alone : {false, true}) {
        for (const Size size : {Size{540, 960}, Size{443, 960}}) {
            for (std::int64_t level : {4, 60}) {
                const std::string where = std::string(alone ? "alone " : "from home ") + std::to_string(size.width) + "x" +
                                          std::to_string(size.height) + " level " + std::to_string(level);
                ShellTesting::HomeAfterFirstWin home("hudfit");
                Testing::GameHarness::Options options = ShellTesting::HomeRun(home.folder.string());
                options.width = size.width;
                options.height = size.height;
                home.harness.reset();
                {
                    Testing::GameHarness first(options);
                    first.Step();
                    auto& progress = Water::LevelDirectory::Instance()->progress();
                    for (std::int64_t won = 1; won < level; ++won) progress.CompleteLevel(won, 3, 0.0f);
                    progress.ChooseLevel(level);
                    first.Close();
                }
                Testing::GameHarness game(options);
                ASSERT_TRUE(ShellTesting::StepUntil(game, ShellTesting::HomeShown, 900)) << where;
                if (alone) {
                    Water::GameController::SetGameInfo("main", level);
                    Engine::SceneManager::LoadScene(Water::GameController::kSceneName, Engine::LoadSceneMode::Single);
                } else {
                    ShellTesting::Click(game, Water::MainController::Instance()->buttonPlay->gameObject());
                }
                ASSERT_TRUE(ShellTesting::StepUntil(game, ShellTesting::LevelReady, 600)) << where;
                game.Step(2);
                auto* view = dynamic_cast<MainFlowView*>(Water::GameController::Instance()->view());
                ASSERT_NE(view, nullptr) << where;
                EXPECT_EQ(Water::GameController::Instance()->CurrentLevel(), level) << where;
                ExpectPiecesBelowTheControls(*view, size, where);
            }
        }
    }
}

}  // namespace
