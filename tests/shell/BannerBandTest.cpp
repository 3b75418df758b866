// The banner the ad stand-in shows is a band across the bottom of the screen, and the screens' panels
// keep every button above it; with no banner the band and its padding are gone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/services/AdMediation.h"
#include "engine/services/BannerPlaceholder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/render/Camera.h"
#include "foundation/host/CameraEx.h"
#include "foundation/ui/SafeArea.h"
#include "tests/shell/ShellTestSupport.h"

namespace {

using namespace ShellTesting;

Engine::BannerPlaceholder* Band() { return Engine::AdMediation::Get().bannerPlaceholder(); }

// Buttons of the game's screens (not the banner's own) whose lower edge lies inside the band.
std::vector<std::string> ButtonsUnderTheBand(float band) {
    std::vector<std::string> under;
    for (auto* button : Engine::FindObjectsOfType<Engine::UI::Button>()) {
        Engine::GameObject* object = button->gameObject();
        bool own = false;
        for (auto* t = object->transform(); t && !own; t = t->parent()) own = t->gameObject() == Band()->gameObject();
        auto* rect = object->GetComponent<Engine::UI::RectTransform>();
        if (own || !rect) continue;
        Engine::Vec2 c[4];
        rect->GetWorldCorners(c);
        float bottom = std::min(std::min(c[0].y, c[1].y), std::min(c[2].y, c[3].y));
        if (bottom < band - 0.5f) under.push_back(object->name() + " at " + std::to_string(bottom));
    }
    return under;
}

TEST(BannerBand, TheBannerIsABandThatHomeAndLevelButtonsStayAbove) {
    for (auto size : {std::pair{540, 960}, std::pair{443, 960}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(std::to_string(size.first) + "x" + std::to_string(size.second));
        HomeAfterFirstWin run("banner");
        Testing::GameHarness::Options o = HomeRun(run.folder.string(), true);  // drawn: the screen has its size
        o.width = size.first;
        o.height = size.second;
        run.harness.reset();
        run.harness = std::make_unique<Testing::GameHarness>(o);
        auto& game = run.game();
        ASSERT_TRUE(StepUntil(game, [] { return HomeShown() && Band(); }, 900));
        game.Step(2);  // the panels fit on the frame after the padding changes

        const float h = Engine::BannerPlaceholder::HeightPixels();
        EXPECT_FLOAT_EQ(h, size.first >= 728 ? 90.0f : 50.0f) << "headless screens have 160 dpi";
        auto* band = Band()->gameObject()->transform()->GetChild(0)->gameObject()->GetComponent<Engine::UI::RectTransform>();
        Engine::Vec2 c[4];
        band->GetWorldCorners(c);
        EXPECT_NEAR(c[0].y, 0.0f, 0.5f);
        EXPECT_NEAR(c[2].y, h, 0.5f);
        EXPECT_NEAR(c[2].x - c[0].x, static_cast<float>(size.first), 0.5f);
        EXPECT_FLOAT_EQ(Dorvel::SafeArea::globalSafeAreaPadding.y, h);
        EXPECT_EQ(ButtonsUnderTheBand(h), std::vector<std::string>{}) << "home screen";

        Click(game, Water::MainController::Instance()->buttonPlay->gameObject());
        ASSERT_TRUE(StepUntil(game, LevelReady, 900));
        game.Step(2);
        ASSERT_NE(Band(), nullptr) << "the banner shows over a level too";
        EXPECT_EQ(ButtonsUnderTheBand(h), std::vector<std::string>{}) << "level screen";
        // The play field is fitted above the band: no piece is drawn, and no stroke starts, under it.
        auto* fitter = Dorvel::CameraEx::InstanceIfAlive();
        ASSERT_NE(fitter, nullptr);
        EXPECT_GE(fitter->CoveredBand().bottom, h);
        auto* camera = fitter->Camera();
        ASSERT_NE(camera, nullptr);
        Engine::Vec2 fieldBottom = camera->WorldToScreenPoint({0, -5.0f});
        EXPECT_GE(fieldBottom.y, h - 0.5f) << "the play field's floor lies above the banner";
    }
}

TEST(BannerBand, WithoutAFilledBannerThereIsNoBandAndNoPadding) {
    HomeAfterFirstWin run("banner-none");
    Testing::GameHarness::Options o = HomeRun(run.folder.string());
    o.settings["adOutcome"] = "unavailable";
    run.harness.reset();
    run.harness = std::make_unique<Testing::GameHarness>(o);
    ASSERT_TRUE(StepUntil(run.game(), HomeShown, 900));
    run.game().Step(120);  // well past the banner's load
    EXPECT_EQ(Band(), nullptr);
    EXPECT_FLOAT_EQ(Dorvel::SafeArea::globalSafeAreaPadding.y, 0.0f);
    EXPECT_FLOAT_EQ(Dorvel::SafeArea::globalSafeAreaPadding.height, 0.0f);
}

}  // namespace
