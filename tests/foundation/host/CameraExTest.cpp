/*
 * Checks how the orthographic size is chosen so that a given area stays in view. FitSize and
 * FitArea are tested as plain functions, without a scene; the fixture test then shows that the
 * component applies the same result to the camera on its own object when it is enabled. The screen
 * size is global, so that test sets it before each fit and puts it back at the end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "foundation/host/CameraEx.h"
#include "tests/support/EngineTest.h"

using Dorvel::CameraEx;

namespace {

TEST(CameraExFitTest, KeepsTheViewRectangleVisible) {
    struct Case {
        float aspect;
        float size;
    };
    // The size is half the view height. A 10 x 10 view at aspect 0.5625 needs a height of 10 /
    // 0.5625 = 17.78, so 8.89; at aspect 2 the width has room to spare and the height of 10 gives
    // 5.
    for (auto c : {Case{0.5625f, 10.0f / 0.5625f / 2.0f}, Case{2.0f, 5.0f}, Case{1.0f, 5.0f}, Case{0.75f, 10.0f / 0.75f / 2.0f}})
        EXPECT_FLOAT_EQ(CameraEx::FitSize({10, 10}, c.aspect), c.size) << c.aspect;
    EXPECT_NEAR(CameraEx::FitSize({10, 10}, 0.5625f), 8.89f, 0.005f);
    EXPECT_EQ(Dorvel::FullTypeName<CameraEx>(), "Dorvel.CameraEx") << "its template path is Singletons/Dorvel.CameraEx";
}

// The area fits inside the rows a band leaves free, touching them or the sides, centred between them.
TEST(CameraExFitTest, FitsTheAreaBetweenTheCoveredRows) {
    struct Case {
        Engine::Rect area;
        Engine::Vec2 pixels;
        Dorvel::ScreenBand band;
    };
    // In the wide case 720 - 156 = 564 rows are free for 14 units, about 40.3 pixels per unit. The
    // area is then about 403 pixels wide, far below 1280, so the height decides.
    const Case cases[] = {
        {{-5, -5, 10, 14}, {540, 960}, {207, 0}},    // tall screen: the width binds
        {{-5, -5, 10, 14}, {1280, 720}, {156, 0}},   // wide screen: the free height binds
        {{-5, -5, 10, 14}, {768, 1024}, {221, 60}},  // rows at both edges
        {{-5, -8.89f, 10, 17.78f}, {540, 960}, {}},  // no band: the plain fit around the middle
    };
    for (const Case& c : cases) {
        const CameraEx::Fit fit = CameraEx::FitArea(c.area, c.pixels, c.band);
        // The view is twice the orthographic size in height, which gives the pixels per world
        // unit. The lambda below maps a world height to a row counted from the bottom of the
        // screen.
        const float perUnit = c.pixels.y / (2 * fit.orthographicSize);
        auto screenY = [&](float worldY) { return c.pixels.y / 2 + (worldY - fit.position.y) * perUnit; };
        const float top = screenY(c.area.y + c.area.height), bottom = screenY(c.area.y);
        const float width = c.area.width * perUnit;
        EXPECT_LE(top, c.pixels.y - c.band.top + 0.01f) << c.pixels.x;
        EXPECT_GE(bottom, c.band.bottom - 0.01f) << c.pixels.x;
        EXPECT_LE(width, c.pixels.x + 0.01f) << c.pixels.x;
        // The sum of both edges is twice their middle, so comparing sums checks the centring
        // without a division.
        EXPECT_NEAR(top + bottom, c.pixels.y - c.band.top + c.band.bottom, 0.01f) << "centred, " << c.pixels.x;
        // Without this check a view that is far too large would pass, since a tiny area fits
        // between any rows. Either the width or the free height has to be used up.
        const bool tight = std::abs(width - c.pixels.x) < 0.01f || std::abs(top - bottom - (c.pixels.y - c.band.top - c.band.bottom)) < 0.01f;
        EXPECT_TRUE(tight) << c.pixels.x;
        EXPECT_FLOAT_EQ(fit.position.x, c.area.center().x);
    }
    // A band that leaves almost nothing, or a nonsense one, is ignored rather than squeezing the view to a line.
    const Engine::Rect area{-5, -5, 10, 14};
    // 900 + 50 covered rows leave 10 of 960. NAN needs its own case because every ordered
    // comparison with it is false, so it can slip through a range check.
    for (Dorvel::ScreenBand silly : {Dorvel::ScreenBand{900, 50}, Dorvel::ScreenBand{NAN, 0}}) {
        const CameraEx::Fit fit = CameraEx::FitArea(area, {540, 960}, silly);
        const CameraEx::Fit plain = CameraEx::FitArea(area, {540, 960}, {});
        EXPECT_FLOAT_EQ(fit.orthographicSize, plain.orthographicSize);
        EXPECT_FLOAT_EQ(fit.position.y, plain.position.y);
    }
}

class CameraExTest : public Testing::EngineTest {};

TEST_F(CameraExTest, AppliesToTheCameraOnItsObjectWhenEnabled) {
    Engine::Screen::Set(540, 960, 160, 1);
    Engine::GameObject* go = Engine::GameObject::Create("Main Camera", scene);
    // The object stays inactive while both components are added, so the camera is already there
    // when the fitter is enabled.
    go->SetActive(false);
    auto* camera = go->AddComponent<Engine::Camera>();
    auto* fitter = go->AddComponent<CameraEx>();
    go->SetActive(true);
    EXPECT_EQ(fitter->Camera(), camera);
    EXPECT_NEAR(camera->orthographicSize, 8.89f, 0.005f);
    EXPECT_EQ(CameraEx::Instance(), fitter);
    Engine::Screen::Set(1920, 960, 160, 1);
    // The test switches the component off and on to get a new fit for the new screen: 1920 / 960
    // is aspect 2, hence size 5.
    fitter->SetEnabled(false);
    fitter->SetEnabled(true);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.0f);
    // The fitter is reachable through Instance(), so it is removed here and given a frame to go.
    Engine::Destroy(go);
    Frames(1);
    Engine::Screen::Set(540, 960, 160, 1);
}

}  // namespace
