/*
 * Checks how a camera maps between screen pixels, viewport fractions and world points, and which
 * camera counts as the main one. The table-driven cases size the screen first, then build a camera
 * and compare its answers with hand-worked pairs of points, in both directions. The other tests
 * change one live camera or several in steps, so each expectation rests on the state left by the
 * lines above it.
 */
#include "engine/render/Camera.h"

#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "tests/engine/render/RenderFixture.h"

using namespace Engine;

namespace {

struct ScreenCase {
    int width, height;
    Vec2 cameraPosition;
    float size;
    Vec2 screen;    // pixels, bottom-left origin
    Vec2 world;     // where that pixel lies
};

class CameraConversionTest : public Testing::RenderTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    // The screen takes the size of the case before the body runs, since the camera's aspect and
    // pixel mapping are derived from it.
    void SetUp() override { SetUpRender(GetParam().width, GetParam().height); }
};

using CameraTest = Testing::RenderTest;

TEST_P(CameraConversionTest, ScreenAndWorldPointsMapBothWays) {
    const ScreenCase& c = GetParam();
    Camera* cam = MakeCamera(c.cameraPosition, c.size, Color::White());
    ASSERT_EQ(Screen::width(), c.width);
    ASSERT_EQ(Screen::height(), c.height);
    EXPECT_FLOAT_EQ(cam->aspect(), static_cast<float>(c.width) / c.height);
    // For the case at (1, 2) with size 8, 960 pixels cover 16 units, so 60 pixels are one unit.
    // Pixel x 330 is 60 right of the centre at 270, which gives 1 + 60 / 60 = 2.
    Vec2 w = cam->ScreenToWorldPoint(c.screen);
    EXPECT_NEAR(w.x, c.world.x, 1e-3f);
    EXPECT_NEAR(w.y, c.world.y, 1e-3f);
    Vec2 s = cam->WorldToScreenPoint(c.world);
    EXPECT_NEAR(s.x, c.screen.x, 1e-2f);
    EXPECT_NEAR(s.y, c.screen.y, 1e-2f);
    // This pair is only checked as a round trip; the test below pins an actual viewport value.
    Vec2 v = cam->WorldToViewportPoint(c.world);
    Vec2 back = cam->ViewportToWorldPoint(v);
    EXPECT_NEAR(back.x, c.world.x, 1e-3f);
    EXPECT_NEAR(back.y, c.world.y, 1e-3f);
}

// Portrait 540x960 with size 8: 60 px per unit; landscape 960x540 with size 4.5: 60 px per unit.
INSTANTIATE_TEST_SUITE_P(
    PortraitAndLandscape, CameraConversionTest,
    ::testing::Values(ScreenCase{540, 960, {0, 0}, 8, {270, 480}, {0, 0}},
                      ScreenCase{540, 960, {0, 0}, 8, {0, 0}, {-4.5f, -8}},
                      ScreenCase{540, 960, {0, 0}, 8, {540, 960}, {4.5f, 8}},
                      ScreenCase{540, 960, {1, 2}, 8, {330, 480}, {2, 2}},
                      ScreenCase{960, 540, {0, 0}, 4.5f, {480, 270}, {0, 0}},
                      ScreenCase{960, 540, {0, 0}, 4.5f, {0, 540}, {-8, 4.5f}},
                      ScreenCase{960, 540, {-3, 1}, 4.5f, {960, 0}, {5, -3.5f}}));

TEST_F(CameraTest, ViewportRectAndTargetTextureDecideTheMapping) {
    Camera* cam = MakeCamera({0, 0}, 5, Color::White());
    cam->rect = {0.5f, 0, 0.5f, 1};  // right half of 540x960: 270x960
    EXPECT_FLOAT_EQ(cam->aspect(), 270.0f / 960.0f);
    // The view now spans pixels 270 to 540 across, so its centre is at x = 405, not at the
    // screen's 270.
    Vec2 mid = cam->ScreenToWorldPoint({405, 480});
    EXPECT_NEAR(mid.x, 0, 1e-4f);
    EXPECT_NEAR(mid.y, 0, 1e-4f);
    Vec2 corner = cam->ViewportToWorldPoint({1, 1});
    EXPECT_NEAR(corner.x, 5 * 270.0f / 960.0f, 1e-4f);
    EXPECT_NEAR(corner.y, 5, 1e-4f);

    cam->rect = {0, 0, 1, 1};
    cam->targetTexture = RenderTexture::Create(512, 256);
    EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
    // The pixels are now those of the 512x256 texture. Half the height is 5 units, so at aspect 2
    // the right edge lies at x = 10.
    Vec2 edge = cam->ScreenToWorldPoint({512, 128});
    EXPECT_NEAR(edge.x, 10, 1e-4f);
    EXPECT_NEAR(edge.y, 0, 1e-4f);
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledOneTaggedMainCamera) {
    // Enabled but without the tag, so it is listed among the cameras and still never becomes the
    // main one.
    auto* plain = GameObject::Create("Plain")->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* a = MakeCamera({}, 5, Color::White());
    Camera* b = MakeCamera({}, 5, Color::White());
    EXPECT_EQ(Camera::main(), a);
    a->SetEnabled(false);
    EXPECT_EQ(Camera::main(), b);
    // Deactivating the object rules its camera out just as disabling the component does.
    b->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    a->SetEnabled(true);
    EXPECT_EQ(Camera::main(), a);
    EXPECT_EQ(Camera::allCameras().size(), 2u);  // plain and a
    (void)plain;
}

}  // namespace
