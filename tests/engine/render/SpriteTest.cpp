/*
 * Checks how pictures on disk become sprites and how these are drawn. A test writes a picture,
 * mostly with a JSON settings file of the same name, into the private Sprites folder, loads it by
 * its path without extension, and checks sizes, borders or pixels. The sliced test uses a small
 * screen on which positions can be counted by hand. The last test feeds missing, damaged and
 * out-of-range input and expects null or corrected values.
 */
#include "engine/render/Sprite.h"

#include "engine/render/SpriteRenderer.h"
#include "tests/engine/render/RenderFixture.h"

using namespace Engine;

namespace {

constexpr Color32 kCorner{230, 20, 20, 255}, kEdge{20, 200, 20, 255}, kMiddle{20, 20, 230, 255}, kBack{255, 255, 255, 255};

class SpriteTest : public Testing::RenderTest {
protected:
    // A 30x30 picture: 10-pixel corners red, edges green, middle blue; borders of 10 on every side.
    void WritePanel() {
        Image img(30, 30);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) {
                // Columns and rows 0 to 9 and 20 to 29 belong to the border; a pixel in both kinds
                // is a corner, in just one an edge.
                bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
                img.SetPixel(x, y, edgeX && edgeY ? kCorner : (edgeX || edgeY) ? kEdge : kMiddle);
            }
        ASSERT_TRUE(img.SavePNG((dir / "Sprites" / "Panel.png").string()));
        // Ten pixels per unit make the panel 3 by 3 units. Point filtering keeps the colours from
        // mixing where they meet, so a probe close to a border still reads one plain colour.
        Write("Sprites/Panel.json", R"({"pixelsPerUnit": 10, "border": [10, 10, 10, 10], "filter": "Point", "pivot": [0, 0]})");
    }
};

// 200x100 screen, camera size 5: 10 pixels per unit, world origin at the screen's middle (100, 50).
class SlicedSpriteTest : public SpriteTest {
protected:
    // Replaces the default set-up instead of adding to it, since SetUpRender also starts the
    // runtime.
    void SetUp() override { SetUpRender(200, 100); }
};

TEST_F(SlicedSpriteTest, SlicedSpriteKeepsItsCornersWhenStretched) {
    WritePanel();
    MakeCamera({0, 0}, 5, kBack.toColor());
    auto* sr = GameObject::Create("Panel")->AddComponent<SpriteRenderer>();
    sr->SetSpritePath("Sprites/Panel");
    ASSERT_NE(sr->sprite(), nullptr);
    sr->drawMode = SpriteDrawMode::Sliced;
    sr->size = {12, 6};  // 120x60 pixels from (100, 50)
    // The pivot (0, 0) puts the position at the lower-left corner: 100 - 6 * 10 = 40 and 50 - 3 *
    // 10 = 20.
    sr->transform()->SetPosition({-6, -3});  // lower-left corner at pixel (40, 20)
    Image f = Frame();
    struct Probe {
        int x, y;
        Color32 c;
        const char* what;
    };
    // The panel covers columns 40 to 159 and rows 20 to 79 with corners of 10 pixels, so column 48
    // is still corner and 52 already edge. Plain stretching would make the corners 40 by 20
    // pixels, and the probe at (52, 25) would find a corner.
    const Probe probes[] = {
        {45, 25, kCorner, "bottom-left corner"},   {154, 25, kCorner, "bottom-right corner"},
        {45, 74, kCorner, "top-left corner"},      {154, 74, kCorner, "top-right corner"},
        {48, 28, kCorner, "corner keeps 10 px"},   {52, 25, kEdge, "bottom edge starts after 10 px"},
        {100, 25, kEdge, "bottom edge stretched"}, {45, 50, kEdge, "left edge stretched"},
        {100, 50, kMiddle, "middle stretched"},    {38, 50, kBack, "outside"},
    };
    for (const auto& p : probes) EXPECT_TRUE(Testing::Near(f.GetPixel(p.x, p.y), p.c)) << p.what;
}

TEST_F(SpriteTest, SimpleModeUsesPixelsPerUnitAndPivotAndFlips) {
    WritePanel();
    auto sprite = Sprite::Load("Sprites/Panel");
    ASSERT_NE(sprite, nullptr);
    EXPECT_FLOAT_EQ(sprite->size().x, 3);
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 10);
    EXPECT_EQ(sprite->pivot(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(sprite->border().left, 10);
    EXPECT_EQ(Sprite::Load("Sprites/Panel"), sprite) << "cached by path";

    auto* sr = GameObject::Create("Panel")->AddComponent<SpriteRenderer>();
    sr->SetSprite(sprite);
    sr->transform()->SetPosition({1, 1});
    Rect b = sr->bounds();
    EXPECT_FLOAT_EQ(b.x, 1);
    EXPECT_FLOAT_EQ(b.width, 3);
    sr->flipX = true;  // mirroring about the pivot leaves bounds on the other side when drawn
    // The turn about the pivot at (1, 1) carries the 3 unit square from the right of the pivot to
    // its left, so x starts at 1 - 3 = -2 while the height stays 3.
    sr->transform()->SetLocalRotation(90);
    Rect r = sr->bounds();
    EXPECT_NEAR(r.x, -2, 1e-4f);
    EXPECT_NEAR(r.height, 3, 1e-4f);
}

TEST_F(SpriteTest, SvgIsFoundBeforePngAndRasterisedAtItsScale) {
    Write("Sprites/Ball.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20"><rect width="40" height="20" fill="#00f"/></svg>)");
    // A PNG of the same name but another size and colour lies beside the SVG, so loading the wrong
    // one would show: 8 pixels wide instead of 80.
    ASSERT_TRUE(Image(8, 8, kCorner).SavePNG((dir / "Sprites" / "Ball.png").string()));
    Write("Sprites/Ball.json", R"({"rasterScale": 2})");
    auto sprite = Sprite::Load("Sprites/Ball");
    ASSERT_NE(sprite, nullptr);
    // The scale of 2 turns the 40x20 drawing into 80x40 pixels, but the world size is still
    // counted from the drawing: 40 / 100 = 0.4 units.
    EXPECT_EQ(sprite->texture()->width(), 80);
    EXPECT_EQ(sprite->texture()->height(), 40);
    EXPECT_NEAR(sprite->size().x, 0.4f, 1e-5f) << "the world size stays the picture's own";
    EXPECT_TRUE(Testing::Near(sprite->texture()->image().GetPixel(40, 20), {0, 0, 255, 255}));
}

TEST_F(SpriteTest, MissingOrDamagedPicturesAndBadSettingsGiveLoggedDefaults) {
    LogCapture log;
    EXPECT_EQ(Sprite::Load("Sprites/Nothing"), nullptr);
    // The second request also gives null, but adds no second message to the log.
    EXPECT_EQ(Sprite::Load("Sprites/Nothing"), nullptr);
    EXPECT_EQ(log.count(LogLevel::Error), 1) << "a missing sprite is reported once";
    Write("Sprites/Broken.png", "not a picture at all");
    EXPECT_EQ(Sprite::Load("Sprites/Broken"), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Broken"));
    EXPECT_EQ(Sprite::Load("../outside"), nullptr);

    ASSERT_TRUE(Image(20, 20, kEdge).SavePNG((dir / "Sprites" / "Odd.png").string()));
    // A negative pixels per unit falls back to 100. Borders of 50 cannot fit a picture 20 pixels
    // wide, so they are reduced until left and right together take at most 20.
    Write("Sprites/Odd.json", R"({"pixelsPerUnit": -5, "border": [50, 0, 50, 0]})");
    auto odd = Sprite::Load("Sprites/Odd");
    ASSERT_NE(odd, nullptr);
    EXPECT_FLOAT_EQ(odd->pixelsPerUnit(), 100);
    EXPECT_LE(odd->border().left + odd->border().right, 20) << "borders never fold over each other";
}

}  // namespace
