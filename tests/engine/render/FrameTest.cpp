/*
 * Draws whole frames without a window and probes single pixels to prove what reached the picture.
 * The shared set-up places one red sprite and one blue line on a pale background, at positions
 * that turn into round pixel numbers. Each test then changes that scene, draws it, and compares
 * colours at points chosen just inside or just outside an edge. Screenshots and overlays go
 * through the same render object as the frames.
 */
#include <filesystem>

#include "engine/render/LineRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"

using namespace Engine;

namespace {

constexpr Color32 kBackground{238, 243, 247, 255};
constexpr Color32 kRed{220, 30, 40, 255};
constexpr Color32 kBlue{20, 40, 200, 255};

class FrameTest : public Testing::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // The fill #dc1e28 is (220, 30, 40), the same colour as kRed, so the probes can compare
        // against that constant.
        Write("Sprites/Square.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="100" height="100" fill="#dc1e28"/></svg>)");
        // 540x960 with size 8: 60 pixels per world unit, world origin at pixel (270, 480).
        MakeCamera({0, 0}, 8, kBackground.toColor());
        auto* sprite = GameObject::Create("Sprite");
        // The centre lands on pixel (270 - 2 * 60, 480 - 3 * 60) = (150, 300). The 100-pixel
        // picture covers one unit, so its edges are 30 pixels away.
        sprite->transform()->SetPosition({-2, -3});
        sprite->AddComponent<SpriteRenderer>()->SetSpritePath("Sprites/Square");
        auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
        // In pixels the line runs from (270, 600) to (450, 600), and a width of 0.5 reaches 15
        // pixels to each side and past each round end.
        line->SetPositions({{0, 2}, {3, 2}});
        line->startWidth = line->endWidth = 0.5f;
        line->numCapVertices = 6;
        line->SetColors(kBlue.toColor(), kBlue.toColor());
    }
};

TEST_F(FrameTest, HeadlessFrameShowsSpriteLineAndBackground) {
    Image frame = Frame();
    ASSERT_EQ(frame.width(), 540);
    ASSERT_EQ(frame.height(), 960);
    struct Probe {
        const char* what;
        int x, y;
        Color32 expected;
    };
    // The offsets straddle the edges by 3 pixels: 27 and 33 around the sprite's 30, 12 and 18
    // around the line's 15. This leaves room for smoothed edges but still catches a wrong size.
    const Probe probes[] = {
        {"sprite centre", 150, 300, kRed},
        {"sprite near its corner", 150 - 27, 300 + 27, kRed},
        {"just outside the sprite", 150 + 33, 300, kBackground},
        {"line middle", 360, 600, kBlue},
        {"inside the round end cap", 270 + 3 * 60 + 12, 600, kBlue},
        {"beyond the end cap", 270 + 3 * 60 + 18, 600, kBackground},
        {"above the line", 360, 600 + 18, kBackground},
        {"background", 500, 900, kBackground},
    };
    for (const auto& p : probes) EXPECT_TRUE(Testing::Near(frame.GetPixel(p.x, p.y), p.expected)) << p.what;
}

TEST_F(FrameTest, ScreenshotFileHoldsTheFrameJustDrawn) {
    Image frame = Frame();
    // The test does not create the shots folder itself, so the capture must cope with a path whose
    // folder may be absent.
    auto path = (dir / "shots" / "frame.png").string();
    ASSERT_TRUE(render->CaptureScreenshot(path));
    auto loaded = Image::Load(path);
    ASSERT_TRUE(loaded.has_value());
    // PNG is lossless, so the pixels must be equal and not just near.
    EXPECT_EQ(loaded->pixels(), frame.pixels());
    EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(FrameTest, CulledLayersAndDisabledRenderersAreNotDrawn) {
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    // The two renderers are hidden by different means: the sprite by a layer missing from the
    // mask, the line by being disabled.
    cam->cullingMask = Layers::kAll & ~Layers::Bit(Layers::NameToLayer("Water"));
    auto* sprite = FindObjectOfType<SpriteRenderer>();
    sprite->gameObject()->SetLayer(Layers::NameToLayer("Water"));
    auto* line = FindObjectOfType<LineRenderer>();
    line->SetEnabled(false);
    Image frame = Frame();
    EXPECT_TRUE(Testing::Near(frame.GetPixel(150, 300), kBackground));
    EXPECT_TRUE(Testing::Near(frame.GetPixel(360, 600), kBackground));
}

TEST_F(FrameTest, OverlaysDrawInScreenPixelsAfterCamerasByOrder) {
    std::vector<int> order;
    // The overlay with the higher order is added first, so order of adding alone would give {2, 1}
    // and fail.
    render->AddOverlay([&](RenderContext& c) {
        order.push_back(2);
        c.FillRect({0, 0, 10, 10}, kRed.toColor());
    }, 5);
    int first = render->AddOverlay([&](RenderContext& c) {
        order.push_back(1);
        EXPECT_FALSE(c.worldSpace());
        c.FillRect({0, 0, 20, 20}, kBlue.toColor());
    }, -1);
    Image frame = Frame();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    // Pixel (5, 5) lies in both squares and shows which was drawn last, while (15, 15) lies only
    // in the larger blue one.
    EXPECT_TRUE(Testing::Near(frame.GetPixel(5, 5), kRed)) << "the later overlay covers the earlier";
    EXPECT_TRUE(Testing::Near(frame.GetPixel(15, 15), kBlue)) << "origin bottom-left";
    render->RemoveOverlay(first);
    // Cleared so that the list holds only what the next single frame calls.
    order.clear();
    Frames(1);
    EXPECT_EQ(order, (std::vector<int>{2}));
}

TEST_F(FrameTest, ScreenWithoutCamerasIsBlackAndStillCaptures) {
    Camera::main()->gameObject()->SetActive(false);
    Image frame = Frame();
    EXPECT_TRUE(Testing::Near(frame.GetPixel(270, 480), {0, 0, 0, 255}));
    EXPECT_TRUE(render->CaptureScreenshot((dir / "black.png").string()));
}

TEST_F(FrameTest, ScreenshotToAnUnwritablePlaceFailsCleanly) {
    Frames(1);
    LogCapture log;
    // A plain file in the folder's place makes the path impossible to create, without relying on
    // file permissions.
    Write("blocker", "a file where a folder is expected");
    EXPECT_FALSE(render->CaptureScreenshot((dir / "blocker" / "shot.png").string()));
    EXPECT_GE(log.count(LogLevel::Error), 1);
}

}  // namespace
